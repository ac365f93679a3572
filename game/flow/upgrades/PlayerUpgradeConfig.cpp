/*
 * Answers lookups in the character's upgrade tables. Table maps a track to its vector, and the
 * other track queries go through it, so a new track needs a case there and a field in the
 * registration below. Levels are zero-based indices, and those outside a table give null, false or
 * -1 instead of an access out of bounds.
 */
#include "game/flow/upgrades/PlayerUpgradeConfig.h"

PLATFORM_DEFINE_TYPE(Verdalune::UpgradeValue, "UpgradeValue", PLATFORM_FIELD(price).Min(0),
                     PLATFORM_FIELD(value).Min(0), PLATFORM_FIELD(brushAngle), PLATFORM_FIELD(scale),
                     PLATFORM_FIELD(vfxScale), PLATFORM_FIELD(vfxGravity), PLATFORM_FIELD(vfxSize))

PLATFORM_DEFINE_TYPE(Verdalune::PlayerUpgradeConfig, "PlayerUpgradeConfig",
                     PLATFORM_FIELD(_experiencePerLevel), PLATFORM_FIELD(_brushSizeUpgrades),
                     PLATFORM_FIELD(_movementSpeedUpgrades))

namespace Verdalune
{
const std::vector<UpgradeValue>* PlayerUpgradeConfig::Table(UpgradeKind aKind) const
{
    switch (aKind)
    {
    case UpgradeKind::Speed:
        return &_movementSpeedUpgrades;
    case UpgradeKind::BrushSize:
        return &_brushSizeUpgrades;
    }
    return nullptr;
}

const UpgradeValue* PlayerUpgradeConfig::Get(UpgradeKind aKind, int aLevel) const
{
    // HasLevel has already ruled out a null table, so the dereference needs no test of its own.
    // The pointer leads into the vector and lasts only until SetTables replaces it.
    return HasLevel(aKind, aLevel) ? &(*Table(aKind))[static_cast<std::size_t>(aLevel)] : nullptr;
}

bool PlayerUpgradeConfig::IsMax(UpgradeKind aKind, int aLevel) const
{
    const std::vector<UpgradeValue>* table = Table(aKind);
    // The size becomes an int before 1 is taken off, as an unsigned 0 - 1 would wrap. Three
    // entries make level 2 the maximum; an empty table gives -1, so level 0 already counts.
    return table == nullptr || aLevel >= static_cast<int>(table->size()) - 1;
}

bool PlayerUpgradeConfig::HasLevel(UpgradeKind aKind, int aLevel) const
{
    const std::vector<UpgradeValue>* table = Table(aKind);
    return table != nullptr && aLevel >= 0 && aLevel < static_cast<int>(table->size());
}

int PlayerUpgradeConfig::GetLevelCount(UpgradeKind aKind) const
{
    const std::vector<UpgradeValue>* table = Table(aKind);
    return table != nullptr ? static_cast<int>(table->size()) : 0;
}

int PlayerUpgradeConfig::GetTargetExperince(int aLevel) const
{
    if (aLevel < 0 || aLevel >= static_cast<int>(_experiencePerLevel.size()))
        return -1;
    return _experiencePerLevel[static_cast<std::size_t>(aLevel)];
}

void PlayerUpgradeConfig::SetTables(std::vector<int> aExperiencePerLevel,
                                    std::vector<UpgradeValue> aBrushSizeUpgrades,
                                    std::vector<UpgradeValue> aMovementSpeedUpgrades)
{
    _experiencePerLevel = std::move(aExperiencePerLevel);
    _brushSizeUpgrades = std::move(aBrushSizeUpgrades);
    _movementSpeedUpgrades = std::move(aMovementSpeedUpgrades);
}
} // namespace Verdalune
