#pragma once

namespace Platform
{
/// The named easing curves (Robert Penner's set). Curve means the tween's own keyframed curve.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    Curve
};

/// Eased progress for aT in [0, 1]; aT is clamped, so 0 and 1 map exactly to 0 and 1 (back and elastic
/// overshoot only in between). Ease::Curve has no curve here and evaluates as Linear.
float EaseValue(Ease aEase, float aT);
} // namespace Platform
