#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/world/watergun/WaterGunNode.h"

namespace Verdalune
{
/// Per gun and frame: turns the fire-point container, maybe pops a splash, maybe shoots. Shots fall
/// on frame boundaries at least `delay` apart (the timer restarts from 0), alternate strictly
/// between the two fire points, and only those that reach paintable ground cost water; an empty
/// tank stops the shots but not the splashes or the turning. A SprayLoopSound next to the gun
/// hisses while the tank has water, softer while the shots land on wet ground.
class WaterGunSystem : public Korvane::KorNodeListSystem<WaterGunNode>
{
public:
    void Execute() override;

protected:
    /// One node of Execute's walk.
    void UpdateNode(WaterGunNode& aNode);

private:
    static void Splash(WaterGun& aGun, float aCurrentSpeed, float aDeltaTime);
    static void Shoot(WaterGunNode& aNode, float aDeltaTime);
};
} // namespace Verdalune
