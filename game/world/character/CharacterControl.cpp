/*
 * Registers the steering command's component and its four fields with the platform.
 */
#include "game/world/character/CharacterControl.h"

PLATFORM_DEFINE_TYPE(Verdalune::CharacterControl, "CharacterControl", PLATFORM_FIELD(isActive),
                     PLATFORM_FIELD(horizontal), PLATFORM_FIELD(vertical), PLATFORM_FIELD(isMoving))
