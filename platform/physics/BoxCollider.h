#pragma once

#include "platform/physics/Collider.h"

namespace Platform
{
/// A box around center, scaled with its object.
class BoxCollider : public Collider
{
    PLATFORM_COMPONENT(BoxCollider, Collider)

public:
    /// Full edge lengths in local space.
    Vector3 size{1};

    ColliderShape Shape() const override;
};
} // namespace Platform
