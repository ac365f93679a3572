#pragma once

#include "platform/math/Math.h"

namespace Platform
{
/// Axis-aligned box. An empty box (nothing encapsulated yet) has min above max.
struct Bounds
{
    Vector3 min{1e30f};
    Vector3 max{-1e30f};

    bool IsEmpty() const { return min.x > max.x; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    void Encapsulate(const Vector3& aPoint)
    {
        min = glm::min(min, aPoint);
        max = glm::max(max, aPoint);
    }
    /// The box around this box after aMatrix (empty stays empty).
    Bounds Transformed(const Matrix4& aMatrix) const;
};
} // namespace Platform
