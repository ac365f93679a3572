/*
 * Builds one mesh from the parts in Awake and gives the renderer a plain pointer to it. The
 * component's shared pointer is what keeps the mesh alive here. Without a renderer it warns and
 * builds nothing.
 */
#include "game/world/common/LowPolyModel.h"

#include "framework/log/A.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

PLATFORM_DEFINE_TYPE(Verdalune::LowPolyModel, "LowPolyModel", PLATFORM_FIELD(parts), PLATFORM_FIELD(flat))

namespace Verdalune
{
void LowPolyModel::Awake()
{
    auto* renderer = GetComponent<Platform::MeshRenderer>();
    if (renderer == nullptr)
    {
        Korvane::A::Warning(
            Korvane::A::Format("'{0}' has a LowPolyModel but no MeshRenderer.", Object().Name()),
            "[LowPolyModel]", this);
        return;
    }
    Platform::MeshBuilder builder;
    for (Platform::MeshPart part : parts)
    {
        // The part is a copy, so the override does not alter the component's own data.
        part.flat = part.flat || flat;
        builder.AddPart(part);
    }
    _mesh = builder.Build();
    renderer->mesh = _mesh.get();
}
} // namespace Verdalune
