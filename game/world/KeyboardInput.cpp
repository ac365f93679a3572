/*
 * Registers KeyboardInput with the platform's type system, listing no fields.
 */
#include "game/world/KeyboardInput.h"

PLATFORM_DEFINE_TYPE(Verdalune::KeyboardInput, "KeyboardInput")
