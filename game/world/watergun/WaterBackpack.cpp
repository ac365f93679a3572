/*
 * Registers the tank's capacities, requiring a maximum above zero.
 */
#include "game/world/watergun/WaterBackpack.h"

PLATFORM_DEFINE_TYPE(Verdalune::WaterBackpack, "WaterBackpack", PLATFORM_FIELD(maxCapacity).Above(0),
                     PLATFORM_FIELD(currentCapacity).Min(0))
