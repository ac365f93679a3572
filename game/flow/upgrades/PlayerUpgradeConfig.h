#pragma once

#include "game/flow/upgrades/UpgradeKind.h"
#include "game/flow/upgrades/UpgradeValue.h"
#include "platform/scene/DataAsset.h"

#include <vector>

namespace Verdalune
{
/// The upgrade tables of the player's character: the experience that fills each level, and the
/// levels of the two tracks.
class PlayerUpgradeConfig : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(PlayerUpgradeConfig, Platform::DataAsset)

public:
    /// The level's values, or null for a level outside the table.
    const UpgradeValue* Get(UpgradeKind aKind, int aLevel) const;
    /// At or past the table's last level (true for an empty table).
    bool IsMax(UpgradeKind aKind, int aLevel) const;
    /// 0 <= aLevel < table length.
    bool HasLevel(UpgradeKind aKind, int aLevel) const;
    bool CheckMovementLevel(int aLevel) const { return HasLevel(UpgradeKind::Speed, aLevel); }
    bool CheckBrushSizeLevel(int aLevel) const { return HasLevel(UpgradeKind::BrushSize, aLevel); }
    int GetLevelCount(UpgradeKind aKind) const;
    /// Experience needed to leave aLevel, or -1 outside the table.
    int GetTargetExperince(int aLevel) const;

    /// Tables for tests and generated content.
    void SetTables(std::vector<int> aExperiencePerLevel, std::vector<UpgradeValue> aBrushSizeUpgrades,
                   std::vector<UpgradeValue> aMovementSpeedUpgrades);

private:
    const std::vector<UpgradeValue>* Table(UpgradeKind aKind) const;

    std::vector<int> _experiencePerLevel;
    std::vector<UpgradeValue> _brushSizeUpgrades;
    std::vector<UpgradeValue> _movementSpeedUpgrades;
};
} // namespace Verdalune
