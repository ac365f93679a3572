#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/math/Curve.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane
{
class KorTaskManager;
}

namespace Platform
{
class UiLabel;
}

namespace Verdalune
{
/// One stretch of the roller's scale: so many degrees with one multiplier.
struct FactorItem
{
    PLATFORM_STRUCT(FactorItem)

    float length = 0;
    float coef = 1;
};

/// The debriefing's needle, swinging between its end angles over a scale of multipliers laid end
/// to end from the lower end. Stopped, it reads the multiplier under it.
class RollerEnlarger : public UIElement
{
    PLATFORM_COMPONENT(RollerEnlarger, UIElement)

public:
    /// The needle's end angles, degrees about the screen's normal.
    float lowerAngle = -40;
    float upperAngle = 40;
    Platform::Ref<Platform::SceneObject> pivot;
    /// Swing time (0..1) to swing position (0 the lower end, 1 the upper).
    Platform::Curve curve;
    /// Swing-time units per second.
    float animationSpeed = 4;
    Platform::Ref<Platform::UiLabel> lblValue;
    std::vector<FactorItem> factors;

    bool IsAnimate() const { return _isAnimate; }
    float AnimationTime() const { return _animationTime; }
    void SetAnimationTime(float aTime);
    /// Starts (true) or stops (false) the swing; a stopped needle stays where it is.
    void Animate(bool aValue);
    /// Stopped in the middle of the swing.
    void Reset();
    /// The needle's angle now, degrees.
    float Angle() const;
    /// The multiplier under the needle: the first stretch holding it (a border belongs to the
    /// earlier one), 1 past them all.
    float GetFactor() const;
    void SetValue(const std::string& aValue);
    void UpdateAngle();

    void OnDestroy() override;

private:
    bool Swing(float aDirection);

    bool _isAnimate = false;
    float _animationTime = 0.5f;
    std::shared_ptr<Korvane::KorTaskManager> _tm;
};
} // namespace Verdalune
