/*
 * Registers the build number's text field with the engine's type system.
 */
#include "game/flow/version/BuildVersion.h"

PLATFORM_DEFINE_TYPE(Verdalune::BuildVersion, "BuildVersion", PLATFORM_FIELD(value))
