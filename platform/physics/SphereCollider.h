#pragma once

#include "platform/physics/Collider.h"

namespace Platform
{
/// A sphere around center; its radius follows the largest axis of the object's scale.
class SphereCollider : public Collider
{
    PLATFORM_COMPONENT(SphereCollider, Collider)

public:
    float Radius() const { return _radius; }
    void SetRadius(float aRadius);

    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};
} // namespace Platform
