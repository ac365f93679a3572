#pragma once

#include "platform/math/Math.h"

#include <algorithm>

namespace Platform
{
/// Axis-aligned rectangle with y up (UI units or screen pixels, by context).
struct UiRect
{
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    float Width() const { return xMax - xMin; }
    float Height() const { return yMax - yMin; }
    Vector2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool IsEmpty() const { return xMax <= xMin || yMax <= yMin; }
    /// Edges included, so a point on the border of two touching rectangles hits both.
    bool Contains(const Vector2& aPoint) const
    {
        return aPoint.x >= xMin && aPoint.x <= xMax && aPoint.y >= yMin && aPoint.y <= yMax;
    }
    UiRect Intersect(const UiRect& aOther) const
    {
        UiRect r{std::max(xMin, aOther.xMin), std::max(yMin, aOther.yMin), std::min(xMax, aOther.xMax),
                 std::min(yMax, aOther.yMax)};
        if (r.xMax < r.xMin)
            r.xMax = r.xMin;
        if (r.yMax < r.yMin)
            r.yMax = r.yMin;
        return r;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};
} // namespace Platform
