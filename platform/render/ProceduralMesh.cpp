#include "platform/render/ProceduralMesh.h"

PLATFORM_DEFINE_TYPE(Platform::ProceduralMesh, "ProceduralMesh", PLATFORM_FIELD(parts))

namespace Platform
{
void ProceduralMesh::EnsureBuilt() const
{
    if (_built)
        return;
    // The geometry is a cache of the part list; assets are shared as const, so the first use
    // fills it in place.
    const_cast<ProceduralMesh*>(this)->Rebuild();
}

void ProceduralMesh::Rebuild()
{
    MeshBuilder builder;
    for (const MeshPart& part : parts)
        builder.AddPart(part);
    builder.BuildInto(*this);
    _built = true;
}
} // namespace Platform
