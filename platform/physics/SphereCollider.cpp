#include "platform/physics/SphereCollider.h"

PLATFORM_DEFINE_TYPE(Platform::SphereCollider, "SphereCollider", PLATFORM_FIELD(radius))

namespace Platform
{
ColliderShape SphereCollider::Shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}
} // namespace Platform
