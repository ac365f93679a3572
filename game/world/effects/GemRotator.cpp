/*
 * Moves a pickup along two cosine waves that share one clock. Awake must run before Update, as it
 * caches the transform and draws the random starting time. Each Update then advances the clock and
 * overwrites the local height and yaw, keeping the other angles and coordinates.
 */
#include "game/world/effects/GemRotator.h"

#include "platform/random/Random.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::AnimItem, "AnimItem", PLATFORM_FIELD(speed), PLATFORM_FIELD(amplitude),
                     PLATFORM_FIELD(offset))
PLATFORM_DEFINE_TYPE(Verdalune::GemRotator, "GemRotator", PLATFORM_FIELD(levitation),
                     PLATFORM_FIELD(rotation))

namespace Verdalune
{
namespace
{
constexpr float kMaxStartTime = 5.5f;

float Sway(const AnimItem& aItem, float aTime)
{
    // With offset 1, amplitude 0.5 and speed 2 the value is 1.5 at time 0 and falls to 0.5 at
    // about 1.57 seconds.
    return aItem.offset + aItem.amplitude * std::cos(aTime * aItem.speed);
}
} // namespace

void GemRotator::Awake()
{
    _t = &GetTransform();
    // [0, 5.5): a draw of exactly 1 would land on the excluded end.
    _time = std::fmod(Platform::Random::Value() * kMaxStartTime, kMaxStartTime);
}

void GemRotator::Update()
{
    _time += Platform::Time::DeltaTime();
    const Platform::Vector3 euler = _t->LocalEulerAngles();
    // The value is absolute rather than added to the last one, so no error builds up over frames.
    // The yaw set in the scene is replaced, and the offset takes its place.
    _t->SetLocalEulerAngles({euler.x, Sway(rotation, _time), euler.z});
    const Platform::Vector3 position = _t->LocalPosition();
    _t->SetLocalPosition({position.x, Sway(levitation, _time), position.z});
}
} // namespace Verdalune
