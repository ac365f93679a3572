#include "game/world/watergun/WaterBackpack.h"

PLATFORM_DEFINE_TYPE(Verdalune::WaterBackpack, "WaterBackpack", PLATFORM_FIELD(maxCapacity),
                     PLATFORM_FIELD(currentCapacity))
