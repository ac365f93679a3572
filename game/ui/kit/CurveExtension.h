#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Math.h"

namespace Verdalune
{
/// Curves that come from view templates. A template that gives a curve no keys gets the straight
/// line from (0, 0) to (1, 1), clamped outside like any keyed curve, rather than a constant 0
/// that would freeze the animation.
class CurveExtension
{
public:
    static float Evaluate(const Platform::Curve& aCurve, float aTime)
    {
        return aCurve.keys.empty() ? Platform::Math::Clamp01(aTime) : aCurve.Evaluate(aTime);
    }
};
} // namespace Verdalune
