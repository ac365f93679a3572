#pragma once

#include "platform/math/Color.h"
#include "platform/render/Bounds.h"
#include "platform/scene/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{
/// Indexed triangle geometry: positions with optional normals, texture coordinates and vertex
/// colours (each either empty or one per position). Front faces wind clockwise as seen from the
/// front (the left-handed convention), so cross(b - a, c - a) points out of the face.
/// After editing the arrays call MarkChanged() so bounds and the GPU copy follow.
class Mesh : public DataAsset
{
    PLATFORM_DATA_ASSET(Mesh, DataAsset)

    Mesh();
    Mesh(const Mesh& aOther);
    Mesh& operator=(const Mesh& aOther);
    ~Mesh() override;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    /// Recomputes the bounds and bumps the version (the renderer re-uploads on a new version).
    void MarkChanged();
    /// Smooth normals from the triangles (area-weighted), then MarkChanged().
    void RecalculateNormals();
    const Bounds& LocalBounds() const { return _bounds; }
    std::uint64_t Version() const { return _version; }
    /// Never reused within a run; the renderer keys its GPU buffers by it.
    std::uint64_t UniqueId() const { return _uniqueId; }

    /// Empty when the arrays agree (sizes, whole triangles, indices in range); otherwise what
    /// is wrong, for the renderer's error line.
    std::string Problem() const;

    /// Procedural meshes build their geometry here on first use; plain meshes have it already.
    virtual void EnsureBuilt() const {}

    /// The renderer that holds this mesh's GPU copy (0 for none). Renderer use only.
    mutable unsigned gpuOwner = 0;

private:
    Bounds _bounds;
    std::uint64_t _version = 1;
    std::uint64_t _uniqueId;
};
} // namespace Platform
