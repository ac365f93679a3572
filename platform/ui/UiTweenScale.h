#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace Platform
{
enum class UiTweenStyle
{
    Once,
    Loop,
    PingPong
};
} // namespace Platform

PLATFORM_ENUM(Platform::UiTweenStyle, "UiTweenStyle", {"Once", 0}, {"Loop", 1}, {"PingPong", 2})

namespace Platform
{
/// Scales its object from `from` to `to` while it is enabled (a pulsing hint on a button).
/// Disabling stops it where it is; enabling goes on from there.
class UiTweenScale : public Component
{
    PLATFORM_COMPONENT(UiTweenScale, Component)

    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};
    /// Seconds from `from` to `to`.
    float duration = 1;
    /// Seconds before the first move.
    float delay = 0;
    UiTweenStyle style = UiTweenStyle::Once;
    /// Maps progress 0..1 to the blend 0..1; without keys the blend is linear.
    Curve curve;
    bool ignoreTimeScale = false;

    /// Back to `from` with the delay ahead again.
    void ResetToBeginning();
    /// Progress through the current run, 0..1.
    float Factor() const { return _factor; }
    /// Advances by aSeconds and writes the scale (Update does it with the frame time).
    void Sample(float aSeconds);

    void Update() override;

private:
    float _elapsed = 0;
    float _factor = 0;
};
} // namespace Platform
