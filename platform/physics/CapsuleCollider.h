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
    float Radius() const { return _radius; }
    void SetRadius(float aRadius);
    /// End to end, both caps included.
    float Height() const { return _height; }
    void SetHeight(float aHeight);

    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};
} // namespace Platform
