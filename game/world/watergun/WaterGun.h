#pragma once

#include "platform/scene/Component.h"

namespace Platform
{
class ParticleSystem;
}

namespace Verdalune
{
/// The player's water gun: fires a paint shot every `delay` seconds, alternating between a static
/// aim point and a dynamic one under the spinning container, and pops splash effects around the
/// character. WaterGunSystem runs it.
class WaterGun : public Platform::Component
{
    PLATFORM_COMPONENT(WaterGun, Platform::Component)

public:
    /// Turned continuously about its own up axis.
    Platform::Ref<Platform::SceneObject> firePointContainer;
    Platform::Ref<Platform::SceneObject> staticFirePoint;
    /// Under the container; its pitch comes from the brush-size upgrade.
    Platform::Ref<Platform::SceneObject> dynamicFirePoint;
    /// Degrees per second.
    float rotateSpeed = 360;
    /// Seconds between shots.
    float delay = 0.1f;
    /// Tank units used by a shot that reached paintable ground.
    float waterConsumption = 0.1f;
    /// The next shot uses the dynamic fire point.
    bool paintDynamicDirection = false;
    /// The water stream; the upgrades scale it.
    Platform::Ref<Platform::ParticleSystem> waterBallVfx;
    /// The splash effect's template; its name is the pool name.
    Platform::Ref<Platform::SceneObject> splashVfxRef;
    /// Centre around which splashes are placed.
    Platform::Ref<Platform::SceneObject> splashPoint;
    float moveSplashVfxDelay = 0.1f;
    float idleSplashVfxDelay = 0.2f;
    /// Nearest and farthest distance of a splash from splashPoint.
    Platform::Vector2 waterVfxRange{0, 1};
    /// While true the gun does not shoot and the tank keeps its water: the lobby holds fire until
    /// play starts, so a player who waits there does not start the level with a drained tank.
    bool holdFire = false;
    /// Time since the last shot and since the last splash.
    float timer = 0;
    float waterVfxTimer = 0;
};
} // namespace Verdalune
