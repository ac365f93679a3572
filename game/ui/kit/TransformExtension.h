#pragma once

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
};
} // namespace Verdalune
