#pragma once

#include "platform/scene/TypeInfo.h"

namespace Verdalune
{
/// What a plant counts as for a level's goals.
enum class PlantKind
{
    None = 0,
    Brush = 1,
    BrushBig = 2,
    TreeSmall = 3,
    TreeMidle = 4,
    TreeBig = 5,
    Acacia = 6
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::PlantKind, "PlantKind", {"None", 0}, {"Brush", 1}, {"BrushBig", 2}, {"TreeSmall", 3},
              {"TreeMidle", 4}, {"TreeBig", 5}, {"Acacia", 6})
