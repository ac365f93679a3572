/*
 * Registers the walking state's component and its three fields with the platform.
 */
#include "game/world/character/CharacterMovement.h"

PLATFORM_DEFINE_TYPE(Verdalune::CharacterMovement, "CharacterMovement", PLATFORM_FIELD(speed),
                     PLATFORM_FIELD(horizontalVelocity), PLATFORM_FIELD(currentSpeed))
