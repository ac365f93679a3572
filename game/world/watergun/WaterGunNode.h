#pragma once

#include "framework/core/KorNode.h"
#include "game/world/character/CharacterMovement.h"
#include "game/world/painting/PaintAgent.h"
#include "game/world/watergun/WaterBackpack.h"
#include "game/world/watergun/WaterGun.h"

namespace Verdalune
{
/// Characters with a water gun, its tank and its paint agent.
class WaterGunNode : public Korvane::KorNode<>
{
public:
    Verdalune::WaterGun* WaterGun = nullptr;
    WaterBackpack* Backpack = nullptr;
    PaintAgent* Agent = nullptr;
    CharacterMovement* Movement = nullptr;

    KOR_NODE(WaterGunNode, Korvane::KorNode<>, KOR_SLOT(WaterGun), KOR_SLOT(Backpack), KOR_SLOT(Agent),
             KOR_SLOT(Movement))
};
} // namespace Verdalune
