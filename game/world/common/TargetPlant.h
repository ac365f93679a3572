#pragma once

#include "game/world/common/PlantKind.h"

#include <string>

namespace Verdalune
{
/// One goal of a level: so many plants of one kind to revive.
struct TargetPlant
{
    PLATFORM_STRUCT(TargetPlant)

    PlantKind kind = PlantKind::None;
    /// Revived so far, 0..targetCount.
    int currentCount = 0;
    int targetCount = 0;
    /// The kind's icon on the HUD's tree bar.
    std::string spriteName;
};
} // namespace Verdalune
