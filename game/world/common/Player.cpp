/*
 * Registers a marker without fields; being on the object is all it has to say.
 */
#include "game/world/common/Player.h"

PLATFORM_DEFINE_TYPE(Verdalune::Player, "Player")
