#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform
{
class Mesh;

enum class MeshShape
{
    Box,
    Cylinder,
    Cone,
    Sphere,
    Capsule,
    Plane
};

/// One primitive of a merged model, as data. Round shapes take their diameters from size.x and
/// size.z and their height from size.y; a box and a plane take size as is (a plane ignores y).
struct MeshPart
{
    PLATFORM_STRUCT(MeshPart)

    MeshShape shape = MeshShape::Box;
    Vector3 position{0};
    Vector3 eulerAngles{0};
    Vector3 size{1};
    Color color = Color::White();
    /// Segments around round shapes, or cells per side of a plane; 0 picks a default.
    int segments = 0;
    /// One normal per triangle, for the faceted low-poly look.
    bool flat = false;
};

/// Builds low-poly models from primitives: each part is placed by the current pose, tinted with
/// the current colour (stored as vertex colour) and merged into one mesh.
///
/// Conventions: every primitive is centred on its origin. Round shapes stand along +y. The plane
/// lies in y = 0 facing +y, with texture coordinate (0, 0) at its (+x, +z) corner, u running
/// along -x and v along -z (the ground's convention). Segment counts are clamped to 3..256
/// (rings 2..128, plane cells 1..1024) so that bad input cannot ask for absurd sizes.
class MeshBuilder
{
public:
    /// Pose applied to the parts added next (position, Euler degrees, scale).
    MeshBuilder& SetPose(const Vector3& aPosition, const Vector3& aEulerDegrees = Vector3(0),
                         const Vector3& aScale = Vector3(1));
    MeshBuilder& SetColor(const Color& aColor);
    /// Faceted (one normal per triangle) or smooth shading for the parts added next.
    MeshBuilder& SetFlat(bool aFlat);

    MeshBuilder& AddBox(const Vector3& aSize);
    MeshBuilder& AddCylinder(float aRadius, float aHeight, int aSegments = 12);
    /// Base ring at y = -height / 2, apex at +height / 2.
    MeshBuilder& AddCone(float aRadius, float aHeight, int aSegments = 12);
    MeshBuilder& AddSphere(float aRadius, int aSegments = 16, int aRings = 8);
    /// aHeight is the whole length, caps included (raised to 2 × radius when shorter).
    MeshBuilder& AddCapsule(float aRadius, float aHeight, int aSegments = 12, int aHemisphereRings = 4);
    MeshBuilder& AddPlane(float aWidth, float aDepth, int aCellsX = 1, int aCellsZ = 1);
    /// Another mesh under the current pose; the current colour multiplies its vertex colours.
    MeshBuilder& AddMesh(const Mesh& aMesh);
    /// A part described as data, under the current pose (the part's own pose comes after it).
    MeshBuilder& AddPart(const MeshPart& aPart);

    std::size_t VertexCount() const { return _positions.size(); }
    void Clear();
    std::shared_ptr<Mesh> Build() const;
    /// Replaces aMesh's geometry with what was built so far.
    void BuildInto(Mesh& aMesh) const;

private:
    struct LocalVertex
    {
        Vector3 position;
        Vector3 normal;
        Vector2 uv;
    };
    // Collects one primitive in its own frame, then Commit() places it.
    std::uint32_t Vertex(const Vector3& aPosition, const Vector3& aNormal, const Vector2& aUv);
    void Triangle(std::uint32_t aA, std::uint32_t aB, std::uint32_t aC);
    /// Two triangles per cell of a row-major grid of (aCellRows + 1) x (aCellColumns + 1) vertices.
    void GridTriangles(const std::vector<std::uint32_t>& aGrid, int aCellRows, int aCellColumns);
    void Commit(const Color* aVertexColors = nullptr);

    std::vector<LocalVertex> _part;
    std::vector<std::uint32_t> _partIndices;

    Matrix4 _matrix{1};
    Color _color = Color::White();
    bool _flat = false;

    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<std::uint32_t> _indices;
};
} // namespace Platform

PLATFORM_ENUM(Platform::MeshShape, "MeshShape", {"Box", 0}, {"Cylinder", 1}, {"Cone", 2}, {"Sphere", 3},
              {"Capsule", 4}, {"Plane", 5})
