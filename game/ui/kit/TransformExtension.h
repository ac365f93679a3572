#pragma once

#include "platform/math/Math.h"

namespace Platform
{
class Transform;
}

namespace Verdalune
{
class TransformExtension
{
public:
    /// Activates every inactive direct child of aTransform; grandchildren are left as they are.
    static void ActivateAll(Platform::Transform& aTransform);
    /// aTransform's local position plus those of its parents up to and including aAncestor: where
    /// it sits in aAncestor's parent, for trees of plain offsets.
    static Platform::Vector3 PositionIn(const Platform::Transform& aTransform,
                                        const Platform::Transform& aAncestor);
};
} // namespace Verdalune
