/*
 * Registers the axes and the touch flag, the state through which UserInputSystem passes steering
 * on to CharacterUserControlSystem.
 */
#include "game/world/character/UserInput.h"

PLATFORM_DEFINE_TYPE(Verdalune::UserInput, "UserInput", PLATFORM_FIELD(rawHorizontal),
                     PLATFORM_FIELD(rawVertical), PLATFORM_FIELD(horizontal), PLATFORM_FIELD(vertical),
                     PLATFORM_FIELD(absoluteHorizontal), PLATFORM_FIELD(absoluteVertical),
                     PLATFORM_FIELD(isTouching))
