#include "platform/physics/SphereCollider.h"

PLATFORM_DEFINE_TYPE(Platform::SphereCollider, "SphereCollider", PLATFORM_FIELD(radius))

namespace Platform
{
ColliderShape SphereCollider::Shape() const
{
    return ColliderShape::Sphere(center, radius);
}
} // namespace Platform
