#pragma once

#include "platform/math/Math.h"

namespace Platform
{
/// A half-line from origin along a unit direction.
struct Ray
{
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float aDistance) const { return origin + direction * aDistance; }
};
} // namespace Platform
