/*
 * Groups the components that one upgrade touches. UpgradeSystem keeps its state in Upgrade and
 * writes the results to the other four.
 */
#pragma once

#include "framework/core/KorNode.h"
#include "game/flow/upgrades/CharacterUpgrade.h"
#include "game/world/character/CharacterMovement.h"
#include "game/world/painting/RectBrush.h"
#include "game/world/watergun/FillView.h"
#include "game/world/watergun/WaterGun.h"

namespace Verdalune
{
/// Characters that take upgrades: their walk, gun, brush and experience gauge.
class UpgradeNode : public Korvane::KorNode<>
{
public:
    CharacterUpgrade* Upgrade = nullptr;
    CharacterMovement* Movement = nullptr;
    WaterGun* Gun = nullptr;
    RectBrush* Brush = nullptr;
    FillView* View = nullptr;

    // UpgradeSystem dereferences these slots without null checks, so a node must have them all
    // filled.
    KOR_NODE(UpgradeNode, Korvane::KorNode<>, KOR_SLOT(Upgrade), KOR_SLOT(Movement), KOR_SLOT(Gun),
             KOR_SLOT(Brush), KOR_SLOT(View))
};
} // namespace Verdalune
