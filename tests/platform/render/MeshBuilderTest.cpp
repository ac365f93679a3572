/*
 * Checks the geometry that MeshBuilder produces, and the Mesh and ProceduralMesh types that hold
 * it. Builder calls chain: colour, pose and flat shading are set first and apply to the shapes
 * added afterwards, then Build hands over one merged mesh. Small helpers work out face normals and
 * centroids from the indices, so a test can tell whether triangles face outward without relying on
 * the stored normals. ProceduralMesh runs the same shapes from a list of parts, and only once
 * EnsureBuilt is called.
 */
#include "platform/render/MeshBuilder.h"
#include "platform/log/EngineLog.h"
#include "platform/render/Mesh.h"
#include "platform/render/ProceduralMesh.h"

#include "tests/common/VectorAssertions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Platform;

namespace
{
// Takes the normal from the winding alone, as the cross product of two edges. It is not
// normalized: its length is twice the area of the triangle, and zero for a degenerate one. Indices
// are not checked here.
Vector3 FaceNormal(const Mesh& aMesh, std::size_t aTriangle)
{
    const Vector3& a = aMesh.positions[aMesh.indices[aTriangle * 3]];
    const Vector3& b = aMesh.positions[aMesh.indices[aTriangle * 3 + 1]];
    const Vector3& c = aMesh.positions[aMesh.indices[aTriangle * 3 + 2]];
    return glm::cross(b - a, c - a);
}

// The mean of the three corners, used as a point on the face when asking which side of it the
// centre lies on.
Vector3 Centroid(const Mesh& aMesh, std::size_t aTriangle)
{
    Vector3 sum(0);
    for (int k = 0; k < 3; ++k)
        sum += aMesh.positions[aMesh.indices[aTriangle * 3 + k]];
    return sum / 3.0f;
}

// Every triangle of a convex mesh around aCentre faces away from it.
int InwardTriangles(const Mesh& aMesh, const Vector3& aCentre)
{
    // The test against zero includes equality, so a triangle without area counts as inward too and
    // shows up in the result.
    int inward = 0;
    for (std::size_t t = 0; t < aMesh.TriangleCount(); ++t)
        if (glm::dot(FaceNormal(aMesh, t), Centroid(aMesh, t) - aCentre) <= 0)
            ++inward;
    return inward;
}
} // namespace

TEST(MeshBuilder, PlaneFollowsTheGroundTextureConvention)
{
    // A 4 by 6 plane cut into 4 by 3 cells has 5 * 4 = 20 shared vertices and 4 * 3 * 2 = 24
    // triangles.
    auto plane = MeshBuilder().AddPlane(4, 6, 4, 3).Build();
    ASSERT_TRUE(plane->Problem().empty()) << plane->Problem();
    EXPECT_EQ(plane->VertexCount(), 5u * 4u);
    EXPECT_EQ(plane->TriangleCount(), 2u * 4u * 3u);
    for (std::size_t i = 0; i < plane->VertexCount(); ++i)
    {
        const Vector3& p = plane->positions[i];
        const Vector2& uv = plane->uvs[i];
        // (0, 0) at the (+x, +z) corner, u along -x, v along -z.
        EXPECT_NEAR(uv.x, (2.0f - p.x) / 4.0f, 1e-5f);
        // z runs from 3 down to -3, so v goes from (3 - 3) / 6 = 0 to (3 + 3) / 6 = 1.
        EXPECT_NEAR(uv.y, (3.0f - p.z) / 6.0f, 1e-5f);
        EXPECT_EQ(p.y, 0.0f);
        ExpectNear(plane->normals[i], {0, 1, 0});
    }
    for (std::size_t t = 0; t < plane->TriangleCount(); ++t)
        EXPECT_GT(FaceNormal(*plane, t).y, 0) << "triangle " << t << " faces down";
    ExpectNear(plane->LocalBounds().min, {-2, 0, -3});
    ExpectNear(plane->LocalBounds().max, {2, 0, 3});
}

TEST(MeshBuilder, PrimitivesHaveTheirCountsSizesAndOutwardFaces)
{
    struct Case
    {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        std::size_t vertices;
        std::size_t triangles;
        Vector3 size;
    };
    const int s = 12; // a multiple of 4, so rings reach their full extent on both axes
    // The formulas count doubled seam vertices and single triangles at the poles. The sphere has 7
    // rows of 13 vertices, 91 in all; its 4 inner bands give 24 triangles each and the 2 pole
    // bands 12 each, which is 2 * 12 * 5 = 120. The capsule's height of 3 includes its round ends.
    const Case cases[] = {
        {"box",
         [](MeshBuilder& aBuilder) {
             aBuilder.AddBox({1, 2, 3});
         },
         24,
         12,
         {1, 2, 3}},
        {"cylinder",
         [](MeshBuilder& aBuilder) { aBuilder.AddCylinder(0.5f, 2, s); },
         4 * s + 4,
         4 * s,
         {1, 2, 1}},
        {"cone", [](MeshBuilder& aBuilder) { aBuilder.AddCone(1, 3, s); }, 3 * s + 2, 2 * s, {2, 3, 2}},
        {"sphere",
         [](MeshBuilder& aBuilder) { aBuilder.AddSphere(1, s, 6); },
         (s + 1) * 7,
         2 * s * 5,
         {2, 2, 2}},
        {"capsule",
         [](MeshBuilder& aBuilder) { aBuilder.AddCapsule(0.5f, 3, s, 4); },
         2 * 5 * (s + 1),
         4 * s * 4,
         {1, 3, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshBuilder builder;
        c.build(builder);
        auto mesh = builder.Build();
        // This has to stop the test, because the helpers below use the indices to read positions
        // without a range check.
        ASSERT_TRUE(mesh->Problem().empty()) << mesh->Problem();
        EXPECT_EQ(mesh->VertexCount(), c.vertices);
        EXPECT_EQ(mesh->TriangleCount(), c.triangles);
        ExpectNear(mesh->LocalBounds().Size(), c.size, 1e-3f);
        ExpectNear(mesh->LocalBounds().Center(), Vector3(0), 1e-3f);
        // These shapes are convex and centred on the origin, so the origin serves as the inside
        // point for all of them.
        EXPECT_EQ(InwardTriangles(*mesh, Vector3(0)), 0);
        for (std::size_t i = 0; i < mesh->VertexCount(); ++i)
        {
            EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f);
            // Smooth normals of a convex shape point away from its axis or centre.
            EXPECT_GE(glm::dot(mesh->normals[i], mesh->positions[i]), -1e-4f) << "vertex " << i;
        }
    }
}

TEST(MeshBuilder, SphereNormalsPointFromTheCentre)
{
    // The radius check also covers the pole rows and the doubled seam.
    auto sphere = MeshBuilder().AddSphere(2, 12, 8).Build();
    for (std::size_t i = 0; i < sphere->VertexCount(); ++i)
    {
        EXPECT_NEAR(glm::length(sphere->positions[i]), 2.0f, 1e-4f);
        ExpectNear(sphere->normals[i], glm::normalize(sphere->positions[i]));
    }
}

TEST(MeshBuilder, PartsArePlacedTintedAndMerged)
{
    MeshBuilder builder;
    // Colour and pose stay set until replaced, so the second box has to give both again or it
    // would inherit those of the first.
    builder.SetColor({1, 0, 0, 1}).SetPose({10, 0, 0}).AddBox(Vector3(2));
    builder.SetColor({0, 0, 1, 1}).SetPose({0, 5, 0}, {0, 90, 0}, {1, 1, 4}).AddBox(Vector3(1));
    auto mesh = builder.Build();
    ASSERT_EQ(mesh->VertexCount(), 48u);
    EXPECT_EQ(mesh->TriangleCount(), 24u);
    // The second box: stretched 4 along its z, then turned a quarter: 4 wide along world x.
    Bounds second;
    // Parts are appended in the order they are added and a box has 24 vertices, so the second one
    // owns 24 to 47.
    for (std::size_t i = 24; i < 48; ++i)
    {
        second.Encapsulate(mesh->positions[i]);
        EXPECT_EQ(mesh->colors[i], Color(0, 0, 1, 1));
    }
    ExpectNear(second.Size(), {4, 1, 1}, 1e-4f);
    ExpectNear(second.Center(), {0, 5, 0}, 1e-4f);
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_EQ(mesh->colors[i], Color(1, 0, 0, 1));
    // The first box reaches x = 11 and z = 1, the second reaches y = 5.5. The merged maximum takes
    // its parts from both.
    ExpectNear(mesh->LocalBounds().max, {11, 5.5f, 1});
}

TEST(MeshBuilder, MirroringKeepsFacesOutward)
{
    // A negative scale on one axis mirrors the shape and with it the winding, so the builder must
    // turn the triangles round again. It is tried with smooth and with flat shading.
    auto mesh = MeshBuilder().SetPose(Vector3(0), Vector3(0), {-1, 1, 1}).AddCone(1, 2, 8).Build();
    EXPECT_EQ(InwardTriangles(*mesh, Vector3(0)), 0);
    auto flat =
        MeshBuilder().SetFlat(true).SetPose(Vector3(0), Vector3(0), {1, -2, 1}).AddSphere(1, 8, 4).Build();
    EXPECT_EQ(InwardTriangles(*flat, Vector3(0)), 0);
}

TEST(MeshBuilder, FlatShadingGivesEachTriangleItsFaceNormal)
{
    auto mesh = MeshBuilder().SetFlat(true).AddSphere(1, 8, 4).Build();
    // Neighbouring faces need different normals at the same corner, so no vertex may be shared:
    // three for each triangle.
    ASSERT_EQ(mesh->VertexCount(), mesh->TriangleCount() * 3);
    for (std::size_t t = 0; t < mesh->TriangleCount(); ++t)
    {
        const Vector3 face = glm::normalize(FaceNormal(*mesh, t));
        for (int k = 0; k < 3; ++k)
            ExpectNear(mesh->normals[mesh->indices[t * 3 + k]], face);
    }
}

TEST(MeshBuilder, AbsurdSegmentCountsAreClamped)
{
    // Expected limits are 256 and 2 for the sphere, 3 for the cylinder, 1024 and 1 for the plane.
    // That gives 257 * 3 = 771, 4 * 3 + 4 = 16 and 1025 * 2 = 2050 vertices, 2837 together.
    auto mesh =
        MeshBuilder().AddSphere(1, 1000000, -5).AddCylinder(1, 1, 0).AddPlane(1, 1, 1 << 20, 0).Build();
    EXPECT_TRUE(mesh->Problem().empty());
    EXPECT_EQ(mesh->VertexCount(), 257u * 3u + (4u * 3u + 4u) + 1025u * 2u);
}

TEST(MeshBuilder, AddMeshKeepsWindingAndMultipliesColours)
{
    // The source tint multiplies with the builder's own: red 0.5 * 1 and green 1 * 0.5. The pose
    // moves the box up by 3, so the outward check uses (0, 3, 0) as its centre.
    auto source = MeshBuilder().SetColor({0.5f, 1, 1, 1}).AddBox(Vector3(1)).Build();
    auto merged = MeshBuilder().SetColor({1, 0.5f, 1, 1}).SetPose({0, 3, 0}).AddMesh(*source).Build();
    ASSERT_EQ(merged->VertexCount(), 24u);
    EXPECT_EQ(merged->colors[0], Color(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(InwardTriangles(*merged, Vector3(0, 3, 0)), 0);
}

TEST(MeshBuilder, PartsAsDataBuildRoundShapesFromTheirSize)
{
    MeshPart part;
    part.shape = MeshShape::Cylinder;
    // The size of a part is its full extent on each axis, not a radius, so different x and z make
    // an oval cylinder. With 16 segments, a multiple of 4, the ring touches the full extent on
    // both axes.
    part.size = {2, 3, 4};
    part.position = {1, 1, 1};
    part.segments = 16;
    auto mesh = MeshBuilder().AddPart(part).Build();
    ExpectNear(mesh->LocalBounds().Size(), {2, 3, 4}, 1e-3f);
    ExpectNear(mesh->LocalBounds().Center(), {1, 1, 1}, 1e-3f);
}

TEST(ProceduralMesh, BuildsFromItsPartsOnFirstUse)
{
    ProceduralMesh model;
    MeshPart trunk;
    trunk.shape = MeshShape::Cylinder;
    trunk.size = {0.3f, 1, 0.3f};
    trunk.color = {0.5f, 0.3f, 0.1f, 1};
    MeshPart crown;
    crown.shape = MeshShape::Cone;
    crown.position = {0, 1, 0};
    crown.size = {1, 1, 1};
    model.parts = {trunk, crown};
    EXPECT_EQ(model.VertexCount(), 0u);
    model.EnsureBuilt();
    EXPECT_GT(model.VertexCount(), 0u);
    // The crown is centred at y = 1 and 1 high, so it ends at 1.5. The front colour belongs to the
    // trunk because parts are built in list order.
    EXPECT_NEAR(model.LocalBounds().max.y, 1.5f, 1e-4f);
    EXPECT_EQ(model.colors.front(), trunk.color);
    // The version tells whether the geometry was made anew; equal vertex counts would not.
    const std::uint64_t version = model.Version();
    model.EnsureBuilt();
    EXPECT_EQ(model.Version(), version) << "a second use does not rebuild";
}

TEST(Mesh, ProblemNamesWhatIsInconsistent)
{
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.indices = {0, 1, 2};
    EXPECT_EQ(mesh.Problem(), "");
    // Three positions allow the indices 0 to 2, so 3 is the first one out of range.
    mesh.indices = {0, 1, 3};
    EXPECT_NE(mesh.Problem().find("index 3"), std::string::npos) << mesh.Problem();
    mesh.indices = {0, 1};
    EXPECT_NE(mesh.Problem().find("whole triangles"), std::string::npos);
    // Valid indices are put back so that the single normal for three positions is the only problem
    // left to report.
    mesh.indices = {0, 1, 2};
    mesh.normals = {{0, 0, 1}};
    EXPECT_NE(mesh.Problem().find("normals"), std::string::npos);
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding)
{
    Mesh mesh;
    // The edges are +z and then +x, whose cross product is +y. Swapping the last two indices
    // reverses the order of the edges and so the normal.
    mesh.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh.indices = {0, 1, 2};
    mesh.RecalculateNormals();
    ExpectNear(mesh.normals[0], {0, 1, 0});
    mesh.indices = {0, 2, 1};
    mesh.RecalculateNormals();
    ExpectNear(mesh.normals[0], {0, -1, 0});
}

TEST(Mesh, CopiesGetTheirOwnIdentity)
{
    auto box = MeshBuilder().AddBox(Vector3(1)).Build();
    // Copying duplicates the geometry but not the identity: the copy has a new id and starts with
    // gpuOwner at 0.
    Mesh copy(*box);
    EXPECT_NE(copy.UniqueId(), box->UniqueId());
    EXPECT_EQ(copy.VertexCount(), box->VertexCount());
    EXPECT_EQ(copy.gpuOwner, 0u);
}
