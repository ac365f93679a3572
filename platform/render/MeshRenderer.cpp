#include "platform/render/MeshRenderer.h"

#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

PLATFORM_DEFINE_TYPE(Platform::MeshRenderer, "MeshRenderer", PLATFORM_FIELD(mesh), PLATFORM_FIELD(material),
                     PLATFORM_FIELD(blobShadow), PLATFORM_FIELD(blobShadowRadius))

namespace Platform
{
namespace
{
EnabledList<MeshRenderer>& List()
{
    static EnabledList<MeshRenderer> list;
    return list;
}
} // namespace

Bounds MeshRenderer::WorldBounds() const
{
    if (mesh == nullptr)
        return {};
    mesh->EnsureBuilt();
    return mesh->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled()
{
    return List().Items();
}

void MeshRenderer::OnEnable()
{
    List().Add(this);
}

void MeshRenderer::OnDisable()
{
    List().Remove(this);
}
} // namespace Platform
