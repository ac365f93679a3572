#include "platform/physics/CapsuleCollider.h"

PLATFORM_DEFINE_TYPE(Platform::CapsuleCollider, "CapsuleCollider", PLATFORM_FIELD(radius),
                     PLATFORM_FIELD(height))

namespace Platform
{
ColliderShape CapsuleCollider::Shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    return shape;
}
} // namespace Platform
