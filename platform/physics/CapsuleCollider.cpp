/*
 * Supplies a capsule in unscaled local units; both setters only queue the collider, so new radius
 * and height can share one rebuild at the next step.
 */
#include "platform/physics/CapsuleCollider.h"

PLATFORM_DEFINE_TYPE(Platform::CapsuleCollider, "CapsuleCollider", PLATFORM_FIELD_AS("radius", _radius),
                     PLATFORM_FIELD_AS("height", _height))

namespace Platform
{
void CapsuleCollider::SetRadius(float aRadius)
{
    _radius = aRadius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float aHeight)
{
    _height = aHeight;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const
{
    return ColliderShape::Capsule(Center(), _radius, _height);
}
} // namespace Platform
