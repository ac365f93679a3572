#pragma once

#include "platform/math/Math.h"

#include <string>

namespace Korvane
{
/// Scalar and 2-vector helpers. Nothing is clamped: a coefficient above 1 overshoots.
class KorMath
{
public:
    static float Lerp(float aLower, float aUpper, float aValue)
    {
        return (1 - aValue) * aLower + aValue * aUpper;
    }
    static Platform::Vector2 Lerp(const Platform::Vector2& aLower, const Platform::Vector2& aUpper,
                                  float aCoef)
    {
        return {Lerp(aLower.x, aUpper.x, aCoef), Lerp(aLower.y, aUpper.y, aCoef)};
    }
    /// |aA - aB| <= aDiff.
    static bool Equal(float aA, float aB, float aDiff);
    /// Both bounds excluded.
    static bool InRange(float aValue, float aLower, float aUpper)
    {
        return aLower < aValue && aValue < aUpper;
    }
    /// Maps aValue from [aLower1, aUpper1] onto [aLower2, aUpper2], linearly and unclamped.
    static float Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2);
    static float Distance(const Platform::Vector2& aA);
    static float Distance(const Platform::Vector2& aA, const Platform::Vector2& aB)
    {
        return Distance(aB - aA);
    }

    /// aValue with aDecimals decimals, as the display pattern "0.0" writes it: read to seven
    /// significant digits first, then rounded with halves away from zero ("2.25" -> "2.3").
    static std::string FormatFixed(float aValue, int aDecimals);
};
} // namespace Korvane
