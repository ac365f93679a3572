/*
 * Keeps enabled mesh renderers in a shared live list that Enabled() returns, and derives world
 * bounds from the mesh and the object's transform.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/LiveInstances.h"

PLATFORM_DEFINE_TYPE(Platform::MeshRenderer, "MeshRenderer", PLATFORM_FIELD(mesh), PLATFORM_FIELD(material),
                     PLATFORM_FIELD(blobShadow), PLATFORM_FIELD(blobShadowRadius))

namespace Platform
{
Bounds MeshRenderer::WorldBounds() const
{
    if (mesh == nullptr)
        return {};
    // EnsureBuilt() has to come before LocalBounds(), so that the bounds read next belong to built
    // geometry.
    mesh->EnsureBuilt();
    return mesh->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled()
{
    return LiveInstances<MeshRenderer>::Of().Items();
}

void MeshRenderer::OnEnable()
{
    LiveInstances<MeshRenderer>::Of().Add(this);
}

void MeshRenderer::OnDisable()
{
    LiveInstances<MeshRenderer>::Of().Remove(this);
}
} // namespace Platform
