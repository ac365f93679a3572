/*
 * Wraps, blends and measures angles in degrees.
 */
#include "framework/utils/KorAngle.h"

#include <cmath>

namespace Korvane
{
float KorAngle::Normalize(float aValue)
{
    float r = std::fmod(std::fabs(aValue), 360.0f);
    // For -190 the remainder 190 wraps to -170, and the sign flip returns 170.
    if (r > 180.0f)
        r -= 360.0f;
    return aValue < 0 ? -r : r;
}

float KorAngle::LerpDeg(float aLower, float aUpper, float aCoef)
{
    // From 350 to 10 the target becomes 370, so a half-way blend reaches 360 and returns 0.
    if (std::fabs(aLower - aUpper) > 180.0f)
        aUpper += aLower > aUpper ? 360.0f : -360.0f;
    return Normalize(aLower + (aUpper - aLower) * aCoef);
}

float KorAngle::BetweenDeg(const Platform::Vector2& aA, const Platform::Vector2& aB)
{
    return BetweenDeg(aB.x - aA.x, aB.y - aA.y);
}

float KorAngle::BetweenDeg(float aX, float aY)
{
    return std::atan2(aY, aX) * Platform::Math::Rad2Deg;
}
} // namespace Korvane
