/*
 * Places the pointer's pivot and plays its tilt between the raised and pressed rotations. Down
 * only records the new state and starts a tilt; Update advances it by frame time until its
 * duration has passed, then goes idle.
 */
#include "game/ui/cursor/CursorView.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::CursorView, "CursorView", PLATFORM_FIELD(sprCursor), PLATFORM_FIELD(pivot),
                     PLATFORM_FIELD(offset), PLATFORM_FIELD(upRotation), PLATFORM_FIELD(downRotation),
                     PLATFORM_FIELD(downDuration), PLATFORM_FIELD(downCurve), PLATFORM_FIELD(upDuration),
                     PLATFORM_FIELD(upCurve))

namespace Verdalune
{
void CursorView::Down(int aValue)
{
    // Acts only on a change of state: a repeated press does not restart the tilt, a release counts
    // only after a press, and values other than 0 and 1 are ignored.
    if (aValue == 1 && _curState != 1)
    {
        _curState = 1;
        _animateDuration = 0;
        _isDownAnimate = true;
    }
    else if (aValue == 0 && _curState == 1)
    {
        _curState = 0;
        _animateDuration = 0;
        _isUpAnimate = true;
    }
}

void CursorView::MoveTo(const Platform::Vector3& aLocal)
{
    if (pivot != nullptr)
        pivot->GetTransform().SetLocalPosition(aLocal + offset);
}

void CursorView::Update()
{
    if (pivot == nullptr || !(_isDownAnimate || _isUpAnimate))
        return;
    const bool down = _isDownAnimate;
    const float duration = down ? downDuration : upDuration;
    // This holds the seconds elapsed in the current tilt, not its length.
    _animateDuration += Platform::Time::DeltaTime();
    // A duration of 0 jumps straight to the end of the curve and avoids dividing by zero.
    const float t = duration > 0 ? _animateDuration / duration : 1;
    const float v = (down ? downCurve : upCurve).Evaluate(t);
    const Platform::Vector3& from = down ? upRotation : downRotation;
    const Platform::Vector3& to = down ? downRotation : upRotation;
    // Linear blend weighted by the curve: from 0 to 20 degrees with v at 0.5 gives 10.
    pivot->GetTransform().SetLocalEulerAngles(from + (to - from) * v);
    if (_animateDuration >= duration)
        (down ? _isDownAnimate : _isUpAnimate) = false;
}
} // namespace Verdalune
