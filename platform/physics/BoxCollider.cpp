#include "platform/physics/BoxCollider.h"

PLATFORM_DEFINE_TYPE(Platform::BoxCollider, "BoxCollider", PLATFORM_FIELD(size))

namespace Platform
{
ColliderShape BoxCollider::Shape() const
{
    return ColliderShape::Box(center, size);
}
} // namespace Platform
