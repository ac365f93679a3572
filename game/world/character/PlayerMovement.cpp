/*
 * Registers the health as a data field with the starting health, 100, as its upper bound.
 */
#include "game/world/character/PlayerMovement.h"

PLATFORM_DEFINE_TYPE(Verdalune::PlayerMovement, "PlayerMovement",
                     PLATFORM_FIELD(Health).Max(Verdalune::PlayerMovement::StartHealth))
