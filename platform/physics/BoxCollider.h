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
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& aSize);

    ColliderShape Shape() const override;

private:
    Vector3 _size{1};
};
} // namespace Platform
