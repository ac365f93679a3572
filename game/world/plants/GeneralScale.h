#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Math.h"

namespace Platform
{
class Transform;
}

namespace Verdalune
{
/// The optional scaling of a whole plant while it grows, shared by the tree and palm animations.
struct GeneralScale
{
    /// Interpolates aTransform's local scale from aFrom to aTo by aCurve(aTime) (unclamped).
    static void Apply(Platform::Transform& aTransform, const Platform::Vector3& aFrom,
                      const Platform::Vector3& aTo, const Platform::Curve& aCurve, float aTime);
};
} // namespace Verdalune
