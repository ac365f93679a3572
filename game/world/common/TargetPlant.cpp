/*
 * Registers the fields of a level goal, with 0 as the lower bound of both counts.
 */
#include "game/world/common/TargetPlant.h"

PLATFORM_DEFINE_TYPE(Verdalune::TargetPlant, "TargetPlant", PLATFORM_FIELD(kind),
                     PLATFORM_FIELD(currentCount).Min(0), PLATFORM_FIELD(targetCount).Min(0),
                     PLATFORM_FIELD(spriteName))
