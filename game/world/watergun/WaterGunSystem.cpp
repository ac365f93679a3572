/*
 * Walks each water gun node once per frame and runs the turning, the splash, the shot and the loop
 * sound in that order. Shoot comes before the sound so that the sound sees the paint state and
 * tank level this frame's shot left behind. Splash and Shoot keep their state in two separate
 * timers on the gun, so neither delays the other.
 */
#include "game/world/watergun/WaterGunSystem.h"

#include "framework/utils/KorRandom.h"
#include "game/world/effects/EffectSet.h"
#include "game/world/watergun/SprayLoopSound.h"
#include "platform/time/Time.h"

#include <cmath>

namespace Verdalune
{
void WaterGunSystem::Execute()
{
    ForEachNode([this](WaterGunNode& aNode) { UpdateNode(aNode); });
}

void WaterGunSystem::UpdateNode(WaterGunNode& aNode)
{
    const float dt = Platform::Time::DeltaTime();
    WaterGun& gun = *aNode.WaterGun;
    if (gun.firePointContainer != nullptr)
        gun.firePointContainer->GetTransform().Rotate({0, gun.rotateSpeed * dt, 0});
    Splash(gun, aNode.Movement->currentSpeed, dt);
    Shoot(aNode, dt);
    if (auto* loop = gun.GetComponent<SprayLoopSound>())
        loop->Follow(!gun.holdFire && aNode.Backpack->currentCapacity > 0, aNode.Agent->HasPaintPoint, dt);
}

void WaterGunSystem::Splash(WaterGun& aGun, float aCurrentSpeed, float aDeltaTime)
{
    aGun.waterVfxTimer += aDeltaTime;
    // Chosen anew each frame while the timer carries on, so a gun that starts to move splashes at
    // once if it has already waited longer than the move delay.
    const float threshold = aCurrentSpeed < 0.1f ? aGun.idleSplashVfxDelay : aGun.moveSplashVfxDelay;
    if (aGun.waterVfxTimer <= threshold)
        return;
    aGun.waterVfxTimer = 0;
    const float distance = Korvane::KorRandom::Range(aGun.waterVfxRange.x, aGun.waterVfxRange.y);
    const float angle = Korvane::KorRandom::Range(0.0f, 360.0f) * Platform::Math::Deg2Rad;
    if (aGun.splashVfxRef == nullptr || aGun.splashPoint == nullptr)
        return;
    const Platform::Vector3 centre = aGun.splashPoint->GetTransform().Position();
    EffectSet::PlayFromPool(aGun.splashVfxRef->Name(),
                            centre +
                                Platform::Vector3(distance * std::cos(angle), 0, distance * std::sin(angle)));
}

void WaterGunSystem::Shoot(WaterGunNode& aNode, float aDeltaTime)
{
    WaterGun& gun = *aNode.WaterGun;
    if (gun.holdFire)
        return;
    // The timer stands still while holdFire is set but keeps growing on an empty tank, so the
    // first frame with water again can fire immediately.
    gun.timer += aDeltaTime;
    if (gun.timer < gun.delay || aNode.Backpack->currentCapacity <= 0)
        return;
    gun.timer = 0;
    PaintAgent& agent = *aNode.Agent;
    agent.firePoint = gun.paintDynamicDirection ? gun.dynamicFirePoint : gun.staticFirePoint;
    agent.Paint();
    gun.paintDynamicDirection = !gun.paintDynamicDirection;
    if (agent.HasPaintPoint)
        aNode.Backpack->currentCapacity -= gun.waterConsumption;
}
} // namespace Verdalune
