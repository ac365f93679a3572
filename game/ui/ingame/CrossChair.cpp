/*
 * Plays a recoil animation on the crosshair's parts. ShotAnimation notes the start time and snaps
 * the parts outward, then Update moves them back using the curve until animationTime has passed. A
 * new shot during the animation restarts it.
 */
#include "game/ui/ingame/CrossChair.h"

#include "game/ui/kit/CurveExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

PLATFORM_DEFINE_TYPE(Verdalune::CrossChair::Item, "CrossChairItem", PLATFORM_FIELD(transform),
                     PLATFORM_FIELD(defaultPos), PLATFORM_FIELD(outPos))
PLATFORM_DEFINE_TYPE(Verdalune::CrossChair, "CrossChair", PLATFORM_FIELD(animationCurve),
                     PLATFORM_FIELD(animationTime), PLATFORM_FIELD(items))

namespace Verdalune
{
void CrossChair::ShotAnimation()
{
    _time = Platform::Time::TimeSinceStart();
    _isAnimate = true;
    Place(0);
}

// A factor of 0 means outPos and 1 means defaultPos; going from 40 to 0, a factor of 0.25 gives
// 30.
void CrossChair::Place(float aFactor)
{
    for (const Item& item : items)
        if (item.transform != nullptr)
            item.transform->GetTransform().SetLocalPosition(item.outPos +
                                                            (item.defaultPos - item.outPos) * aFactor);
}

void CrossChair::Update()
{
    if (!_isAnimate)
        return;
    const float elapsed = static_cast<float>(Platform::Time::TimeSinceStart() - _time);
    const float t = animationTime > 0 ? Platform::Math::Clamp01(elapsed / animationTime) : 1.0f;
    Place(CurveExtension::Evaluate(animationCurve, t));
    // Checked after placing, so the last frame still applies the curve's value at t = 1.
    if (elapsed > animationTime)
        _isAnimate = false;
}
} // namespace Verdalune
