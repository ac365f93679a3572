/*
 * Registers the two integers as the fields x and y.
 */
#include "game/world/common/Vector2Int.h"

PLATFORM_DEFINE_TYPE(Verdalune::Vector2Int, "Vector2Int", PLATFORM_FIELD(x), PLATFORM_FIELD(y))
