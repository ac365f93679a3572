#pragma once

#include "platform/math/Math.h"

namespace Korvane
{
/// Angles in degrees.
class KorAngle
{
public:
    /// Into [-180, 180]: the remainder of |aValue| by 360, wrapped above 180, with aValue's sign.
    static float Normalize(float aValue);
    /// Interpolates the shorter way round; the result is normalised.
    static float LerpDeg(float aLower, float aUpper, float aCoef);
    /// Angle of the direction from aA to aB, in -180..180 (0 along +x, 90 along +y).
    static float BetweenDeg(const Platform::Vector2& aA, const Platform::Vector2& aB);
    /// atan2(aY, aX) in degrees.
    static float BetweenDeg(float aX, float aY);
};
} // namespace Korvane
