#pragma once

#include "platform/scene/TypeInfo.h"

namespace Verdalune
{
/// The two upgrade tracks of the player's character.
enum class UpgradeKind
{
    Speed = 0,
    BrushSize = 1
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::UpgradeKind, "UpgradeKind", {"Speed", 0}, {"BrushSize", 1})
