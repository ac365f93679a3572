#include "game/world/common/TargetPlant.h"

PLATFORM_DEFINE_TYPE(Verdalune::TargetPlant, "TargetPlant", PLATFORM_FIELD(kind),
                     PLATFORM_FIELD(currentCount), PLATFORM_FIELD(targetCount), PLATFORM_FIELD(spriteName))
