/*
 * Registers Player with the platform's type system, listing no fields.
 */
#include "game/world/Player.h"

PLATFORM_DEFINE_TYPE(Verdalune::Player, "Player")
