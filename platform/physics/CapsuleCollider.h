#pragma once

#include "platform/physics/Collider.h"

namespace Platform
{
/// A capsule along the object's y axis. Its radius follows the larger of the x and z scales,
/// its height the y scale; a height below two radii makes it a sphere.
class CapsuleCollider : public Collider
{
    PLATFORM_COMPONENT(CapsuleCollider, Collider)

public:
    float radius = 0.5f;
    /// End to end, both caps included.
    float height = 2.0f;

    ColliderShape Shape() const override;
};
} // namespace Platform
