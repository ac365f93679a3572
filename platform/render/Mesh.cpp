/*
 * Keeps a mesh's derived data and GPU identity in step with its editable arrays. Each mesh object
 * takes its own id on construction, edits are announced by raising the version, and destruction
 * queues the GPU copy for release under the id and the renderer that holds it.
 */
#include "platform/render/Mesh.h"

#include "platform/render/GpuResources.h"

PLATFORM_DEFINE_TYPE(Platform::Mesh, "Mesh")

namespace Platform
{
Mesh::Mesh() : _uniqueId(GpuResources::NewMeshId()) {}

// The copy gets a fresh id and leaves gpuOwner at 0, so destroying it can't release the source's
// buffers.
Mesh::Mesh(const Mesh& aOther)
    : DataAsset(aOther), positions(aOther.positions), normals(aOther.normals), uvs(aOther.uvs),
      colors(aOther.colors), indices(aOther.indices), _bounds(aOther._bounds),
      _uniqueId(GpuResources::NewMeshId())
{
}

Mesh& Mesh::operator=(const Mesh& aOther)
{
    if (this == &aOther)
        return *this;
    DataAsset::operator=(aOther);
    positions = aOther.positions;
    normals = aOther.normals;
    uvs = aOther.uvs;
    colors = aOther.colors;
    indices = aOther.indices;
    // Assignment keeps this mesh's id and owner, so the higher version is what marks its GPU copy
    // as outdated.
    MarkChanged();
    return *this;
}

Mesh::~Mesh()
{
    GpuResources::Queue(GpuResources::Kind::Mesh, gpuOwner, _uniqueId);
}

void Mesh::MarkChanged()
{
    _bounds = {};
    for (const Vector3& p : positions)
        _bounds.Encapsulate(p);
    ++_version;
}

void Mesh::RecalculateNormals()
{
    normals.assign(positions.size(), Vector3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
            continue;
        // Clockwise seen from the front in a left-handed frame: (b - a) x (c - a) points out.
        const Vector3 faceNormal = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left unnormalised because its length is twice the triangle's area:
        // right-angled legs of 2 and 2 weigh 4, legs of 1 and 1 weigh 1.
        normals[a] += faceNormal;
        normals[b] += faceNormal;
        normals[c] += faceNormal;
    }
    for (Vector3& n : normals)
        n = Math::SafeNormalize(n);
    MarkChanged();
}

std::string Mesh::Problem() const
{
    const std::size_t count = positions.size();
    if (!normals.empty() && normals.size() != count)
        return std::to_string(normals.size()) + " normals for " + std::to_string(count) + " positions";
    if (!uvs.empty() && uvs.size() != count)
        return std::to_string(uvs.size()) + " texture coordinates for " + std::to_string(count) +
               " positions";
    if (!colors.empty() && colors.size() != count)
        return std::to_string(colors.size()) + " colours for " + std::to_string(count) + " positions";
    if (indices.size() % 3 != 0)
        return std::to_string(indices.size()) + " indices do not make whole triangles";
    // With 4 positions the highest valid index is 3; with none, any index is reported.
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= count)
            return "index " + std::to_string(indices[i]) + " at " + std::to_string(i) + " is past the " +
                   std::to_string(count) + " vertices";
    return {};
}
} // namespace Platform
