#pragma once

#include "platform/math/Math.h"

namespace Platform
{
class Transform;
class Tween;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
class UIButtonTrigger;

// Tween starters for screens. Each returns the started tween (the caller adds ease, delay and
// completion); alpha tweens target the widget and position and scale tweens its transform, so
// Tweens::KillTarget stops them. The forms with a start value set it at once.

/// For any widget (labels and sprites too).
class UIWidgetExtension
{
public:
    static Platform::Tween* DoAlpha(Platform::UiWidget* aTarget, float aAlpha, float aDuration);
    static Platform::Tween* DoAlpha(Platform::UiWidget* aTarget, float aFromAlpha, float aToAlpha,
                                    float aDuration);
    static Platform::Tween* DoPosition(Platform::UiWidget* aTarget, const Platform::Vector3& aPosition,
                                       float aDuration);
    static Platform::Tween* DoPosition(Platform::UiWidget* aTarget, const Platform::Vector3& aFromPosition,
                                       const Platform::Vector3& aToPosition, float aDuration);
    static Platform::Tween* DoScale(Platform::UiWidget* aTarget, const Platform::Vector3& aScale,
                                    float aDuration);
    static Platform::Tween* DoScale(Platform::UiWidget* aTarget, const Platform::Vector3& aFromScale,
                                    const Platform::Vector3& aToScale, float aDuration);
};

/// Labels and sprites are widgets; their families are the widget family.
using UILabelExtension = UIWidgetExtension;
using UISpriteExtension = UIWidgetExtension;

/// For button triggers: alpha goes through the trigger's Alpha (which initializes it).
class UIButtonTriggerExtension
{
public:
    static Platform::Tween* DoAlpha(UIButtonTrigger* aTarget, float aAlpha, float aDuration);
    static Platform::Tween* DoAlpha(UIButtonTrigger* aTarget, float aFromAlpha, float aToAlpha,
                                    float aDuration);
    static Platform::Tween* DoPosition(UIButtonTrigger* aTarget, const Platform::Vector3& aPosition,
                                       float aDuration);
    static Platform::Tween* DoPosition(UIButtonTrigger* aTarget, const Platform::Vector3& aFromPosition,
                                       const Platform::Vector3& aToPosition, float aDuration);
    static Platform::Tween* DoScale(UIButtonTrigger* aTarget, const Platform::Vector3& aScale,
                                    float aDuration);
    static Platform::Tween* DoScale(UIButtonTrigger* aTarget, const Platform::Vector3& aFromScale,
                                    const Platform::Vector3& aToScale, float aDuration);
};

/// Transform tweens shared by the families (and by views that move plain containers).
class UITransformTweens
{
public:
    static Platform::Tween* DoPosition(Platform::Transform* aTarget, const Platform::Vector3& aPosition,
                                       float aDuration);
    static Platform::Tween* DoScale(Platform::Transform* aTarget, const Platform::Vector3& aScale,
                                    float aDuration);
};
} // namespace Verdalune
