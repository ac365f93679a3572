/*
 * Turns a radius and the collider's centre into a sphere shape; SetRadius stores the value before
 * announcing it through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

PLATFORM_DEFINE_TYPE(Platform::SphereCollider, "SphereCollider", PLATFORM_FIELD_AS("radius", _radius))

namespace Platform
{
void SphereCollider::SetRadius(float aRadius)
{
    _radius = aRadius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const
{
    return ColliderShape::Sphere(Center(), _radius);
}
} // namespace Platform
