/*
 * Registers the gun's settings and its two running timers as fields.
 */
#include "game/world/watergun/WaterGun.h"

#include "platform/render/ParticleSystem.h"

// Rotation speed, shot delay and water use cannot be negative, while the splash delays carry no
// limit here. holdFire is not registered, so it is set from code.
PLATFORM_DEFINE_TYPE(Verdalune::WaterGun, "WaterGun", PLATFORM_FIELD(firePointContainer),
                     PLATFORM_FIELD(staticFirePoint), PLATFORM_FIELD(dynamicFirePoint),
                     PLATFORM_FIELD(rotateSpeed).Min(0), PLATFORM_FIELD(delay).Min(0),
                     PLATFORM_FIELD(waterConsumption).Min(0), PLATFORM_FIELD(paintDynamicDirection),
                     PLATFORM_FIELD(waterBallVfx), PLATFORM_FIELD(splashVfxRef), PLATFORM_FIELD(splashPoint),
                     PLATFORM_FIELD(moveSplashVfxDelay), PLATFORM_FIELD(idleSplashVfxDelay),
                     PLATFORM_FIELD(waterVfxRange), PLATFORM_FIELD(timer), PLATFORM_FIELD(waterVfxTimer))
