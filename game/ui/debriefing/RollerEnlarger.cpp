/*
 * Swings a needle between two end angles and reads the multiplier under it. Animate queues two
 * tasks, Swing up and Swing down, which move one shared swing time within 0..1. Angle turns that
 * time into degrees through the curve, and both the pivot's rotation and GetFactor are derived
 * from it.
 */
#include "game/ui/debriefing/RollerEnlarger.h"

#include "framework/tasks/KorTaskManager.h"
#include "game/ui/kit/CurveExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UiLabel.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::FactorItem, "FactorItem", PLATFORM_FIELD(length), PLATFORM_FIELD(coef))
PLATFORM_DEFINE_TYPE(Verdalune::RollerEnlarger, "RollerEnlarger", PLATFORM_FIELD(lowerAngle),
                     PLATFORM_FIELD(upperAngle), PLATFORM_FIELD(pivot), PLATFORM_FIELD(curve),
                     PLATFORM_FIELD(animationSpeed), PLATFORM_FIELD(lblValue), PLATFORM_FIELD(factors))

namespace Verdalune
{
namespace
{
// From aFrom towards aTo the short way round, by aT; the result in −180..180.
float LerpAngle(float aFrom, float aTo, float aT)
{
    // fmod keeps the sign of its first argument, hence the added 360 for negative remainders. From
    // 170 to -170: -160 becomes 200, less 180 is 20, so the turn is 20 degrees across 180 and not
    // 340 back.
    float delta = std::fmod(aTo - aFrom + 180.0f, 360.0f);
    if (delta < 0)
        delta += 360;
    delta -= 180;
    float angle = std::fmod(aFrom + delta * aT + 180.0f, 360.0f);
    if (angle < 0)
        angle += 360;
    return angle - 180;
}
} // namespace

void RollerEnlarger::SetAnimationTime(float aTime)
{
    _animationTime = aTime;
    UpdateAngle();
}

float RollerEnlarger::Angle() const
{
    return LerpAngle(lowerAngle, upperAngle, CurveExtension::Evaluate(curve, _animationTime));
}

void RollerEnlarger::UpdateAngle()
{
    if (pivot != nullptr)
        pivot->GetTransform().SetLocalEulerAngles({0, 0, Angle()});
}

void RollerEnlarger::Reset()
{
    SetAnimationTime(0.5f);
}

bool RollerEnlarger::Swing(float aDirection)
{
    UpdateAngle();
    _animationTime =
        Platform::Math::Clamp01(_animationTime + aDirection * animationSpeed * Platform::Time::DeltaTime());
    // Clamp01 lands exactly on 0 or 1, so even a long frame meets the end test. At speed 4 one
    // crossing takes 0.25 s.
    return aDirection > 0 ? _animationTime >= 1 : _animationTime <= 0;
}

void RollerEnlarger::Animate(bool aValue)
{
    // Without this test a second stop would call Kill on an empty _tm, and a second start would
    // replace a manager still running.
    if (aValue == _isAnimate)
        return;
    _isAnimate = aValue;
    if (!aValue)
    {
        _tm->Kill();
        _tm.reset();
        return;
    }
    _tm = Korvane::KorTaskManager::Do(true);
    _tm->Task([this] { return Swing(1); }).Task([this] { return Swing(-1); });
}

float RollerEnlarger::GetFactor() const
{
    // Degrees from the lower end, for a lower angle of zero or below. With ends -40 and 40 and
    // stretches of 20, 40 and 20, a needle at 0 gives 40, which falls in the second stretch (20 to
    // 60).
    const float a = Angle() + std::fabs(lowerAngle);
    float start = 0;
    for (const FactorItem& item : factors)
    {
        if (start <= a && a <= start + item.length)
            return item.coef;
        start += item.length;
    }
    return 1;
}

void RollerEnlarger::SetValue(const std::string& aValue)
{
    if (lblValue != nullptr)
        lblValue->text = aValue;
}

void RollerEnlarger::OnDestroy()
{
    // The tasks capture this, so they must be stopped before the component goes.
    if (_tm != nullptr)
        _tm->Kill();
    _tm.reset();
    UIElement::OnDestroy();
}
} // namespace Verdalune
