#pragma once

#include "platform/math/Math.h"

#include <cmath>

namespace Verdalune::Headings
{
/// Shortest signed turn from aFrom to aTo, degrees in −180..180.
inline float DeltaAngle(float aFrom, float aTo)
{
    float delta = std::fmod(aTo - aFrom, 360.0f);
    if (delta > 180)
        delta -= 360;
    else if (delta < -180)
        delta += 360;
    return delta;
}

/// World yaw in degrees (0 is +z, 90 is +x) of the direction from aFrom to aTo.
inline float YawTowards(const Platform::Vector3& aFrom, const Platform::Vector3& aTo)
{
    return std::atan2(aTo.x - aFrom.x, aTo.z - aFrom.z) * Platform::Math::Rad2Deg;
}
} // namespace Verdalune::Headings
