/*
 * Builds a flat grid of triangles for the ground and checks that a mesh is fit for collision. A
 * mesh is plain data: three indices per triangle into positions, with uvs either absent or
 * matching positions one to one. The physics world calls Problem on its own copy before giving the
 * triangles to Bullet, and leaves the collider out with the returned text as the reason.
 */
#include "platform/physics/CollisionMesh.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Platform::CollisionMesh, "CollisionMesh", PLATFORM_FIELD(positions), PLATFORM_FIELD(uvs),
                     PLATFORM_FIELD(indices))

namespace Platform
{
CollisionMesh CollisionMesh::GroundPlane(float aHalfSize, int aSubdivisions)
{
    CollisionMesh mesh;
    // Written as a negated comparison so that NaN is rejected too.
    if (!(aHalfSize > 0) || !std::isfinite(aHalfSize))
        return mesh;
    const int cells = std::clamp(aSubdivisions, 1, MaxGroundSubdivisions);
    // Neighbouring cells share vertices: 2 cells a side need 3 × 3 = 9 positions and 2 × 2 × 6 =
    // 24 indices.
    const int side = cells + 1;
    mesh.positions.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    mesh.uvs.reserve(mesh.positions.capacity());
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
        {
            const float u = static_cast<float>(column) / static_cast<float>(cells);
            const float v = static_cast<float>(row) / static_cast<float>(cells);
            // With a half size of 10 and 2 cells, columns 0, 1 and 2 give x = 10, 0 and −10.
            mesh.positions.emplace_back(aHalfSize - 2 * aHalfSize * u, 0.0f, aHalfSize - 2 * aHalfSize * v);
            mesh.uvs.emplace_back(u, v);
        }
    mesh.indices.reserve(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells) * 6);
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column)
        {
            // Corners of one cell: with side 3, row 1 and column 0 give a 3, b 4, c 6, d 7, hence
            // triangles (3, 6, 4) and (4, 6, 7).
            const int a = row * side + column;
            const int b = a + 1;
            const int c = a + side;
            const int d = c + 1;
            // Wound so that (p1 − p0) × (p2 − p0) points up.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

// The order matters: the area loop reads indices in threes and uses them unchecked, relying on the
// count and range tests before it.
std::string CollisionMesh::Problem() const
{
    if (positions.empty() || indices.empty())
        return "the mesh is empty (" + std::to_string(positions.size()) + " positions, " +
               std::to_string(indices.size()) + " indices)";
    if (indices.size() % 3 != 0)
        return "the mesh has " + std::to_string(indices.size()) + " indices, not a multiple of 3";
    if (!uvs.empty() && uvs.size() != positions.size())
        return "the mesh has " + std::to_string(uvs.size()) + " texture coordinates for " +
               std::to_string(positions.size()) + " positions";
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (!std::isfinite(positions[i].x) || !std::isfinite(positions[i].y) ||
            !std::isfinite(positions[i].z))
            return "position " + std::to_string(i) + " is not a finite number";
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= positions.size())
            return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) + ") is outside the " +
                   std::to_string(positions.size()) + " positions";
    for (std::size_t i = 0; i < indices.size(); i += 3)
    {
        const Vector3& a = positions[static_cast<std::size_t>(indices[i])];
        const Vector3& b = positions[static_cast<std::size_t>(indices[i + 1])];
        const Vector3& c = positions[static_cast<std::size_t>(indices[i + 2])];
        // The cross product's length is twice the triangle's area; one triangle above zero is
        // enough to accept the mesh, so flat ones may remain beside it.
        const Vector3 normal = glm::cross(b - a, c - a);
        if (glm::dot(normal, normal) > 0)
            return {};
    }
    return "every triangle of the mesh has zero area";
}
} // namespace Platform
