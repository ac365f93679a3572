/*
 * Hands the world a pointer to its triangles; since that address never changes, SetMesh must raise
 * the version before Refresh for the world to copy them anew.
 */
#include "platform/physics/MeshCollider.h"

PLATFORM_DEFINE_TYPE(Platform::MeshCollider, "MeshCollider", PLATFORM_FIELD(mesh))

namespace Platform
{
void MeshCollider::SetMesh(CollisionMesh aMesh)
{
    mesh = std::move(aMesh);
    ++_meshVersion;
    Refresh();
}

ColliderShape MeshCollider::Shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.center = Center();
    shape.mesh = &mesh;
    shape.meshVersion = _meshVersion;
    return shape;
}
} // namespace Platform
