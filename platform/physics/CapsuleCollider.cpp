#include "platform/physics/CapsuleCollider.h"

PLATFORM_DEFINE_TYPE(Platform::CapsuleCollider, "CapsuleCollider", PLATFORM_FIELD(radius),
                     PLATFORM_FIELD(height))

namespace Platform
{
ColliderShape CapsuleCollider::Shape() const
{
    return ColliderShape::Capsule(center, radius, height);
}
} // namespace Platform
