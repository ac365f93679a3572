#pragma once

#include "platform/math/Math.h"
#include "platform/scene/TypeInfo.h"

#include <string>
#include <vector>

namespace Platform
{
/// Triangles for a MeshCollider, in the collider object's local space. The game fills it from
/// its procedural meshes; physics keeps its own copy once the collider enters the world.
struct CollisionMesh
{
    PLATFORM_STRUCT(CollisionMesh)

    std::vector<Vector3> positions;
    /// One texture coordinate per position, or none (ray hits then report (0, 0)).
    std::vector<Vector2> uvs;
    /// Three positions per triangle.
    std::vector<int> indices;

    /// The level's ground: a square of side 2 × aHalfSize in the xz plane, centred on the origin,
    /// split into aSubdivisions × aSubdivisions cells (at least one). Texture coordinate (0, 0)
    /// lies at the (+x, +z) corner, u grows along −x and v along −z, so a world point (x, 0, z)
    /// has u = (aHalfSize − x) / (2 × aHalfSize) and v = (aHalfSize − z) / (2 × aHalfSize).
    /// A half size that is not positive gives an empty mesh; subdivisions are kept within 1 to
    /// MaxGroundSubdivisions, so the vertex and index counts stay far inside int.
    static CollisionMesh GroundPlane(float aHalfSize, int aSubdivisions);
    static constexpr int MaxGroundSubdivisions = 1024;

    /// Why the mesh can't be used for collision, or empty when it can.
    std::string Problem() const;
};
} // namespace Platform
