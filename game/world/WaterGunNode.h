#pragma once

#include "framework/core/KorNode.h"
#include "game/world/CharacterMovement.h"
#include "game/world/PaintAgent.h"
#include "game/world/WaterBackpack.h"
#include "game/world/WaterGun.h"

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
