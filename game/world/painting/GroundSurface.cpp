/*
 * Builds the ground's collision plane from the GroundPainter's uvToWorld and hands it to the
 * MeshCollider beside it. Reading the size from the painter keeps physics and painting on one
 * scale. If either component is missing, it logs a warning and leaves the collider unchanged.
 */
#include "game/world/painting/GroundSurface.h"

#include "framework/log/A.h"
#include "game/world/painting/GroundPainter.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/MeshCollider.h"

PLATFORM_DEFINE_TYPE(Verdalune::GroundSurface, "GroundSurface",
                     PLATFORM_FIELD(subdivisions).Range(1, Platform::CollisionMesh::MaxGroundSubdivisions))

namespace Verdalune
{
void GroundSurface::Awake()
{
    auto* collider = GetComponent<Platform::MeshCollider>();
    const auto* painter = GetComponent<GroundPainter>();
    if (collider == nullptr || painter == nullptr)
    {
        Korvane::A::Warning(
            Korvane::A::Format("'{0}' needs a MeshCollider and a GroundPainter.", Object().Name()),
            "[GroundSurface]", this);
        return;
    }
    collider->SetMesh(Platform::CollisionMesh::GroundPlane(painter->uvToWorld, subdivisions));
}
} // namespace Verdalune
