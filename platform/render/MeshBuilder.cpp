/*
 * Builds one mesh out of primitives, parts and other meshes. Each Add method stages vertices and
 * triangles in local space in _part and _partIndices, then Commit transforms them by the current
 * pose, tints them and appends them to the output arrays, leaving the staging empty for the next
 * shape. Pose, colour and flatness are state read at commit time, so they must be set before the
 * Add call they should affect. Build and BuildInto copy the output into a mesh and leave the
 * builder usable.
 */
#include "platform/render/MeshBuilder.h"

#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Platform::MeshPart, "MeshPart", PLATFORM_FIELD(shape), PLATFORM_FIELD(position),
                     PLATFORM_FIELD(eulerAngles), PLATFORM_FIELD(size), PLATFORM_FIELD(color),
                     PLATFORM_FIELD(segments).Range(3, 256).Clamped(), PLATFORM_FIELD(flat))

namespace Platform
{
namespace
{
int ClampCount(int aValue, int aMin, int aMax)
{
    return std::clamp(aValue, aMin, aMax);
}

Vector3 Ring(float aAngle)
{
    return {std::cos(aAngle), 0.0f, std::sin(aAngle)};
}
} // namespace

// Replaces the previous pose instead of adding to it. The product applies scale first, then
// rotation, then translation, so the scale acts along the shape's own axes and does not stretch
// the position.
MeshBuilder& MeshBuilder::SetPose(const Vector3& aPosition, const Vector3& aEulerDegrees,
                                  const Vector3& aScale)
{
    _matrix = glm::translate(Matrix4(1), aPosition) * glm::mat4_cast(Math::Euler(aEulerDegrees)) *
              glm::scale(Matrix4(1), aScale);
    return *this;
}

MeshBuilder& MeshBuilder::SetColor(const Color& aColor)
{
    _color = aColor;
    return *this;
}

MeshBuilder& MeshBuilder::SetFlat(bool aFlat)
{
    _flat = aFlat;
    return *this;
}

// The returned index counts within the current shape; Commit turns it into an index of the whole
// mesh.
std::uint32_t MeshBuilder::Vertex(const Vector3& aPosition, const Vector3& aNormal, const Vector2& aUv)
{
    _part.push_back({aPosition, aNormal, aUv});
    return static_cast<std::uint32_t>(_part.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t aA, std::uint32_t aB, std::uint32_t aC)
{
    // Generators only say which three vertices make a face; the winding is derived here from
    // the vertex normals, so every primitive faces outwards by construction. Degenerate
    // triangles (at poles and apexes) are dropped.
    const LocalVertex& a = _part[aA];
    const LocalVertex& b = _part[aB];
    const LocalVertex& c = _part[aC];
    const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The squared length of the cross product is compared, so the limit is a length of 1e-7, or an
    // area of 5e-8. It is measured in local units, before the pose scales the shape.
    if (glm::dot(face, face) < 1e-14f)
        return;
    // A face pointing against the sum of its corner normals is wound the wrong way, and swapping
    // two corners turns it round. The normals passed to Vertex must therefore point outwards.
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0)
        std::swap(aB, aC);
    _partIndices.insert(_partIndices.end(), {aA, aB, aC});
}

// aGrid holds the vertices row by row, with one more row and column than there are cells. With 2
// columns a row has 3 entries, so cell (1, 0) uses entries 3, 4, 6 and 7. Both triangles share the
// diagonal from a to d.
void MeshBuilder::GridTriangles(const std::vector<std::uint32_t>& aGrid, int aCellRows, int aCellColumns)
{
    const int row = aCellColumns + 1;
    for (int r = 0; r < aCellRows; ++r)
        for (int s = 0; s < aCellColumns; ++s)
        {
            const std::uint32_t a = aGrid[r * row + s], b = aGrid[r * row + s + 1];
            const std::uint32_t c = aGrid[(r + 1) * row + s], d = aGrid[(r + 1) * row + s + 1];
            Triangle(a, b, d);
            Triangle(a, d, c);
        }
}

void MeshBuilder::Commit(const Color* aVertexColors)
{
    const glm::mat3 linear(_matrix);
    // Normals need the inverse transpose to stay perpendicular under uneven scale. Scaling x by 2
    // turns the normal (1, 1, 0) into (0.5, 1, 0) before normalising, whereas the plain matrix
    // would tilt it the other way.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A negative determinant, such as from a scale of (-1, 1, 1), reverses the winding of every
    // triangle. Both branches below swap two corners to turn the faces outwards again.
    const bool mirrored = glm::determinant(linear) < 0;
    auto colorOf = [&](std::uint32_t aIndex)
    { return aVertexColors != nullptr ? aVertexColors[aIndex] * _color : _color; };
    auto place = [&](const LocalVertex& aVertex)
    { return Vector3(_matrix * Vector4(aVertex.position, 1.0f)); };

    if (_flat)
    {
        // Flat shading gives each triangle three vertices of its own, since a shared vertex can't
        // hold two face normals. The normal comes from the placed corners after the mirror swap,
        // so the staged normals play no part.
        for (std::size_t i = 0; i + 2 < _partIndices.size(); i += 3)
        {
            std::uint32_t corner[3] = {_partIndices[i], _partIndices[i + 1], _partIndices[i + 2]};
            if (mirrored)
                std::swap(corner[1], corner[2]);
            Vector3 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = place(_part[corner[k]]);
            const Vector3 normal = Math::SafeNormalize(glm::cross(p[1] - p[0], p[2] - p[0]));
            for (int k = 0; k < 3; ++k)
            {
                _indices.push_back(static_cast<std::uint32_t>(_positions.size()));
                _positions.push_back(p[k]);
                _normals.push_back(normal);
                _uvs.push_back(_part[corner[k]].uv);
                _colors.push_back(colorOf(corner[k]));
            }
        }
    }
    else
    {
        // Taken before anything is appended, this is the offset of the shape's first vertex. With
        // 24 vertices already in the output, local index 2 becomes 26.
        const auto base = static_cast<std::uint32_t>(_positions.size());
        for (std::size_t i = 0; i < _part.size(); ++i)
        {
            _positions.push_back(place(_part[i]));
            _normals.push_back(Math::SafeNormalize(normalMatrix * _part[i].normal));
            _uvs.push_back(_part[i].uv);
            _colors.push_back(colorOf(static_cast<std::uint32_t>(i)));
        }
        for (std::size_t i = 0; i + 2 < _partIndices.size(); i += 3)
        {
            _indices.push_back(base + _partIndices[i]);
            _indices.push_back(base + _partIndices[i + (mirrored ? 2 : 1)]);
            _indices.push_back(base + _partIndices[i + (mirrored ? 1 : 2)]);
        }
    }
    // The next shape counts its indices from 0 again, so the staging must be empty by then.
    _part.clear();
    _partIndices.clear();
}

MeshBuilder& MeshBuilder::AddBox(const Vector3& aSize)
{
    const Vector3 h = aSize * 0.5f;
    // Each face: its outward normal and two in-plane axes.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces)
    {
        const Vector3 n = face[0], u = face[1], v = face[2];
        std::uint32_t corner[4];
        for (int k = 0; k < 4; ++k)
        {
            const float su = (k == 1 || k == 2) ? 1.0f : -1.0f;
            const float sv = (k >= 2) ? 1.0f : -1.0f;
            // The product is per component: for size (2, 4, 6), h is (1, 2, 3) and the first
            // corner of the +x face is (1, -2, -3). Corners go round the face, so 0-1-2 and 0-2-3
            // cover it. Faces share no vertices, which keeps the edges sharp.
            corner[k] = Vertex((n + u * su + v * sv) * h, n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
        }
        Triangle(corner[0], corner[1], corner[2]);
        Triangle(corner[0], corner[2], corner[3]);
    }
    Commit();
    return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(float aRadius, float aHeight, int aSegments)
{
    const int segments = ClampCount(aSegments, 3, 256);
    const float h = aHeight * 0.5f;
    std::vector<std::uint32_t> bottom, top;
    // The loop runs one step past the last segment so that the seam has two vertices at the same
    // place, one with t = 0 and one with t = 1. Sharing them would squeeze the whole texture
    // backwards into the last segment.
    for (int s = 0; s <= segments; ++s)
    {
        const float t = static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 dir = Ring(t * 2.0f * Math::Pi);
        bottom.push_back(Vertex(dir * aRadius + Vector3(0, -h, 0), dir, {t, 0}));
        top.push_back(Vertex(dir * aRadius + Vector3(0, h, 0), dir, {t, 1}));
    }
    for (int s = 0; s < segments; ++s)
    {
        Triangle(bottom[s], top[s], top[s + 1]);
        Triangle(bottom[s], top[s + 1], bottom[s + 1]);
    }
    // The caps repeat the rim with vertical normals to give a hard edge. Their texture coordinates
    // come from x and z, so there is no seam and the ring can wrap with the modulo.
    for (const float side : {-1.0f, 1.0f})
    {
        const Vector3 n(0, side, 0);
        const std::uint32_t centre = Vertex({0, side * h, 0}, n, {0.5f, 0.5f});
        std::vector<std::uint32_t> ring;
        for (int s = 0; s < segments; ++s)
        {
            const Vector3 dir = Ring(static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Math::Pi);
            ring.push_back(Vertex(dir * aRadius + Vector3(0, side * h, 0), n,
                                  {dir.x * 0.5f + 0.5f, dir.z * 0.5f + 0.5f}));
        }
        for (int s = 0; s < segments; ++s)
            Triangle(centre, ring[s], ring[(s + 1) % segments]);
    }
    Commit();
    return *this;
}

MeshBuilder& MeshBuilder::AddCone(float aRadius, float aHeight, int aSegments)
{
    const int segments = ClampCount(aSegments, 3, 256);
    const float h = aHeight * 0.5f;
    // Side normals lean outwards by the slope: for a radius r over height H the normal of the
    // side is (H * dir, r) normalised.
    const float slope = aHeight != 0 ? aRadius / aHeight : 0.0f;
    std::vector<std::uint32_t> ring;
    for (int s = 0; s <= segments; ++s)
    {
        const float t = static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 dir = Ring(t * 2.0f * Math::Pi);
        ring.push_back(Vertex(dir * aRadius + Vector3(0, -h, 0),
                              Math::SafeNormalize(dir + Vector3(0, slope, 0)), {t, 0}));
    }
    // The tip has no single normal, so each segment gets its own apex vertex, with the normal and
    // t taken from the middle of the segment.
    for (int s = 0; s < segments; ++s)
    {
        const float t = (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        const Vector3 mid = Ring(t * 2.0f * Math::Pi);
        const std::uint32_t apex = Vertex({0, h, 0}, Math::SafeNormalize(mid + Vector3(0, slope, 0)), {t, 1});
        Triangle(ring[s], apex, ring[s + 1]);
    }
    const Vector3 down(0, -1, 0);
    const std::uint32_t centre = Vertex({0, -h, 0}, down, {0.5f, 0.5f});
    std::vector<std::uint32_t> base;
    for (int s = 0; s < segments; ++s)
    {
        const Vector3 dir = Ring(static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Math::Pi);
        base.push_back(
            Vertex(dir * aRadius + Vector3(0, -h, 0), down, {dir.x * 0.5f + 0.5f, dir.z * 0.5f + 0.5f}));
    }
    for (int s = 0; s < segments; ++s)
        Triangle(centre, base[s], base[(s + 1) % segments]);
    Commit();
    return *this;
}

MeshBuilder& MeshBuilder::AddSphere(float aRadius, int aSegments, int aRings)
{
    const int segments = ClampCount(aSegments, 3, 256);
    const int rings = ClampCount(aRings, 2, 128);
    std::vector<std::uint32_t> grid;
    // Each ring repeats its first vertex at u = 1 for the seam, so 16 segments and 8 rings make 17
    // × 9 = 153 vertices. A pole is a full row at one point, and Triangle drops the faces that
    // collapse there.
    for (int r = 0; r <= rings; ++r)
    {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * Math::Pi; // 0 at the top pole
        for (int s = 0; s <= segments; ++s)
        {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 dir = Ring(u * 2.0f * Math::Pi) * std::sin(polar) + Vector3(0, std::cos(polar), 0);
            grid.push_back(Vertex(dir * aRadius, dir, {u, v}));
        }
    }
    GridTriangles(grid, rings, segments);
    Commit();
    return *this;
}

MeshBuilder& MeshBuilder::AddCapsule(float aRadius, float aHeight, int aSegments, int aHemisphereRings)
{
    const int segments = ClampCount(aSegments, 3, 256);
    const int hemi = ClampCount(aHemisphereRings, 1, 64);
    // aHeight includes both caps: height 2 and radius 0.5 leave a half length of 0.5. A height
    // below the diameter gives 0, which makes a sphere of the given radius.
    const float half = std::max(aHeight * 0.5f - aRadius, 0.0f); // half length of the straight part
    std::vector<std::uint32_t> grid;
    const int rows = 2 * (hemi + 1);
    for (int r = 0; r < rows; ++r)
    {
        // Rows 0..hemi: top cap from the pole to the equator; then the bottom cap from its
        // equator to its pole.
        const bool topCap = r <= hemi;
        // The equator is needed twice, once per cap, and the strip between the two rows forms the
        // straight side. With hemi = 4, rows 4 and 5 both get k = 4, a polar angle of 90 degrees,
        // but sit at +half and -half.
        const int k = topCap ? r : r - 1;
        const float polar = static_cast<float>(k) / static_cast<float>(2 * hemi) * Math::Pi;
        const float centreY = topCap ? half : -half;
        // Maps the vertex's height to v, from 0 at the top pole to 1 at the bottom, so the texture
        // spreads evenly over the height. The lower limit avoids a division by zero when radius
        // and half length are both 0.
        const float v = 1.0f - (centreY + aRadius * std::cos(polar) + half + aRadius) /
                                   std::max(2.0f * (half + aRadius), 1e-6f);
        for (int s = 0; s <= segments; ++s)
        {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 dir = Ring(u * 2.0f * Math::Pi) * std::sin(polar) + Vector3(0, std::cos(polar), 0);
            grid.push_back(Vertex(dir * aRadius + Vector3(0, centreY, 0), dir, {u, v}));
        }
    }
    GridTriangles(grid, rows - 1, segments);
    Commit();
    return *this;
}

MeshBuilder& MeshBuilder::AddPlane(float aWidth, float aDepth, int aCellsX, int aCellsZ)
{
    const int cellsX = ClampCount(aCellsX, 1, 1024);
    const int cellsZ = ClampCount(aCellsZ, 1, 1024);
    const Vector3 up(0, 1, 0);
    std::vector<std::uint32_t> grid;
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i)
        {
            // u grows along -x and v along -z, from (0, 0) at the (+x, +z) corner.
            const float u = static_cast<float>(i) / static_cast<float>(cellsX);
            const float v = static_cast<float>(j) / static_cast<float>(cellsZ);
            // With a width of 10, u = 0.25 lands at x = 2.5. The minus sign in 0.5 - u is what
            // makes u run along -x.
            grid.push_back(Vertex({(0.5f - u) * aWidth, 0, (0.5f - v) * aDepth}, up, {u, v}));
        }
    GridTriangles(grid, cellsZ, cellsX);
    Commit();
    return *this;
}

MeshBuilder& MeshBuilder::AddMesh(const Mesh& aMesh)
{
    // This must come before the check and the copy, because a procedural mesh may have no geometry
    // until then.
    aMesh.EnsureBuilt();
    // A mesh with mismatched arrays or bad indices adds nothing, which keeps the lookups below and
    // in Commit within range.
    if (!aMesh.Problem().empty())
        return *this;
    // Missing normals become straight up and missing texture coordinates zero, so the output
    // arrays stay one per position.
    for (std::size_t i = 0; i < aMesh.positions.size(); ++i)
        Vertex(aMesh.positions[i], aMesh.normals.empty() ? Vector3(0, 1, 0) : aMesh.normals[i],
               aMesh.uvs.empty() ? Vector2(0) : aMesh.uvs[i]);
    // Keep the source's winding as it is: its normals may be absent or not match.
    _partIndices = aMesh.indices;
    // The source's vertex colours are multiplied by the current colour; without them the current
    // colour is used alone.
    Commit(aMesh.colors.empty() ? nullptr : aMesh.colors.data());
    return *this;
}

MeshBuilder& MeshBuilder::AddPart(const MeshPart& aPart)
{
    const Matrix4 outer = _matrix;
    const bool outerFlat = _flat;
    const Color outerColor = _color;
    // The part's pose is applied inside the builder's current one, so moving the builder moves the
    // whole part. Size is left out here because each shape below applies it in its own way.
    _matrix =
        outer * glm::translate(Matrix4(1), aPart.position) * glm::mat4_cast(Math::Euler(aPart.eulerAngles));
    _flat = aPart.flat;
    _color = outerColor * aPart.color;
    const Vector3 size = aPart.size;
    const int segments = aPart.segments;
    // A positive segment count wins over the shape's default.
    auto round = [&](float aDefault) { return segments > 0 ? segments : static_cast<int>(aDefault); };
    switch (aPart.shape)
    {
    case MeshShape::Box:
        AddBox(size);
        break;
    case MeshShape::Plane:
        AddPlane(size.x, size.z, round(1), round(1));
        break;
    case MeshShape::Sphere:
        // A sphere of radius 0.5 has a diameter of 1, so scaling by size makes size its diameters,
        // and uneven values give an ellipsoid. The default is 16 segments and 8 rings.
        _matrix = _matrix * glm::scale(Matrix4(1), size);
        AddSphere(0.5f, round(16), round(16) / 2);
        break;
    case MeshShape::Cylinder:
        // Height goes in directly and the scale covers x and z alone, so an uneven size gives an
        // elliptical cylinder. The cone does the same.
        _matrix = _matrix * glm::scale(Matrix4(1), {size.x, 1, size.z});
        AddCylinder(0.5f, size.y, round(12));
        break;
    case MeshShape::Cone:
        _matrix = _matrix * glm::scale(Matrix4(1), {size.x, 1, size.z});
        AddCone(0.5f, size.y, round(12));
        break;
    case MeshShape::Capsule:
    {
        // Built round with the x diameter, then stretched to the z diameter.
        const float stretch = size.x != 0 ? size.z / size.x : 1.0f;
        // Size (1, 2, 0.5) builds a capsule of radius 0.5 and total height 2, then halves its
        // depth. Scaling y as well would squash the round caps.
        _matrix = _matrix * glm::scale(Matrix4(1), {1, 1, stretch});
        AddCapsule(size.x * 0.5f, size.y, round(12), round(12) / 3);
        break;
    }
    }
    // Every case reaches this point, so one part's pose, flatness and tint don't carry over to the
    // next.
    _matrix = outer;
    _flat = outerFlat;
    _color = outerColor;
    return *this;
}

// Drops the geometry but keeps the pose, colour and flat setting for the next shapes.
void MeshBuilder::Clear()
{
    _positions.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _indices.clear();
}

std::shared_ptr<Mesh> MeshBuilder::Build() const
{
    auto mesh = std::make_shared<Mesh>();
    BuildInto(*mesh);
    return mesh;
}

// Replaces all geometry of aMesh but keeps the object and its id, so those who hold it see the new
// shape. MarkChanged must come last, as it computes the bounds from the new positions.
void MeshBuilder::BuildInto(Mesh& aMesh) const
{
    aMesh.positions = _positions;
    aMesh.normals = _normals;
    aMesh.uvs = _uvs;
    aMesh.colors = _colors;
    aMesh.indices = _indices;
    aMesh.MarkChanged();
}
} // namespace Platform
