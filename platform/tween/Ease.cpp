/*
 * Turns linear progress into eased progress with a closed formula for each curve and no stored
 * state. EaseValue settles both ends first, so the formulas only see values strictly between 0 and
 * 1. The in-out curves other than InOutSine switch formulas at 0.5, where both halves give 0.5.
 */
#include "platform/tween/Ease.h"

#include "platform/math/Math.h"

#include <cmath>

namespace Platform
{
namespace
{
// With this value InBack dips to about -0.1 near t = 0.42, and OutBack peaks at about 1.1.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
// A factor on the sine's argument: multiplied by 10t, it gives one full swing per 0.3 of t.
constexpr float ElasticPeriod = 2.0f * Math::Pi / 3.0f;
constexpr float ElasticInOutPeriod = 2.0f * Math::Pi / 4.5f;

float Cube(float aValue)
{
    return aValue * aValue * aValue;
}
} // namespace

// The negated comparison also catches NaN, which returns 0.
float EaseValue(Ease aEase, float aT)
{
    // The ends are exact for every ease, so a finished tween lands on its end value.
    if (!(aT > 0.0f))
        return 0.0f;
    if (aT >= 1.0f)
        return 1.0f;
    const float t = aT;
    switch (aEase)
    {
    case Ease::Linear:
    case Ease::Curve:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Math::Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Math::Pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(Math::Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // For example, 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
    case Ease::InCubic:
        return Cube(t);
    case Ease::OutCubic:
        return 1.0f - Cube(1.0f - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) / 2.0f;
    case Ease::InBack:
        return (BackOvershoot + 1.0f) * Cube(t) - BackOvershoot * t * t;
    case Ease::OutBack:
        // The mirror image of InBack: 1 - InBack(1 - t).
        return 1.0f + (BackOvershoot + 1.0f) * Cube(t - 1.0f) + BackOvershoot * (t - 1.0f) * (t - 1.0f);
    case Ease::InOutBack:
    {
        const float c = BackInOutOvershoot;
        if (t < 0.5f)
            return (2.0f * t) * (2.0f * t) * ((c + 1.0f) * 2.0f * t - c) / 2.0f;
        // u runs from -1 at the midpoint to 0 at the end.
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
    case Ease::InElastic:
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticPeriod) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticInOutPeriod)) /
                         2.0f
                   : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticInOutPeriod) /
                             2.0f +
                         1.0f;
    }
    // Reached only by a value outside the named eases, which is treated as linear.
    return t;
}
} // namespace Platform
