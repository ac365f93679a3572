/*
 * Supplies a box in unscaled local units; a new size is queued with the world for its next step.
 */
#include "platform/physics/BoxCollider.h"

PLATFORM_DEFINE_TYPE(Platform::BoxCollider, "BoxCollider", PLATFORM_FIELD_AS("size", _size))

namespace Platform
{
void BoxCollider::SetSize(const Vector3& aSize)
{
    _size = aSize;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const
{
    return ColliderShape::Box(Center(), _size);
}
} // namespace Platform
