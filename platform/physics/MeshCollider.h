#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"

namespace Platform
{
/// Static triangles (the ground, obstacles). Ray hits on it report the texture coordinate
/// interpolated from the mesh's uvs.
class MeshCollider : public Collider
{
    PLATFORM_COMPONENT(MeshCollider, Collider)

public:
    /// Read when the collider enters the world; replace it through SetMesh afterwards.
    CollisionMesh mesh;

    /// Replaces the triangles; the world rebuilds them at once.
    void SetMesh(CollisionMesh aMesh);

    ColliderShape Shape() const override;

private:
    std::uint64_t _meshVersion = 0;
};
} // namespace Platform
