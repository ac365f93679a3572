#pragma once

#include "platform/physics/Collider.h"

namespace Platform
{
/// A sphere around center; its radius follows the largest axis of the object's scale.
class SphereCollider : public Collider
{
    PLATFORM_COMPONENT(SphereCollider, Collider)

public:
    float radius = 0.5f;

    ColliderShape Shape() const override;
};
} // namespace Platform
