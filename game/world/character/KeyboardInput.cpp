/*
 * Registers the component without fields, as its presence alone selects an entity.
 */
#include "game/world/character/KeyboardInput.h"

PLATFORM_DEFINE_TYPE(Verdalune::KeyboardInput, "KeyboardInput")
