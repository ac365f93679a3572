#include "platform/physics/BoxCollider.h"

PLATFORM_DEFINE_TYPE(Platform::BoxCollider, "BoxCollider", PLATFORM_FIELD(size))

namespace Platform
{
ColliderShape BoxCollider::Shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}
} // namespace Platform
