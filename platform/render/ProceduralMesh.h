#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

#include <vector>

namespace Platform
{
/// A mesh described as a list of coloured primitives, so that asset files can define low-poly
/// models. The geometry is built from the parts on first use; call Rebuild() after changing them.
class ProceduralMesh : public Mesh
{
    PLATFORM_DATA_ASSET(ProceduralMesh, Mesh)

    std::vector<MeshPart> parts;

    void EnsureBuilt() const override;
    void Rebuild();

private:
    bool _built = false;
};
} // namespace Platform
