/*
 * Checks the triangle data that mesh colliders are given: the grid, texture coordinates and upward
 * triangles made by GroundPlane, and the verdict of Problem on whether a mesh is usable. Problem
 * returns an empty string for a usable mesh and otherwise a message, of which the tests compare
 * just a fragment.
 */
#include "platform/physics/CollisionMesh.h"

#include <gtest/gtest.h>

using Platform::CollisionMesh;
using Platform::Vector2;
using Platform::Vector3;

TEST(CollisionMesh, GroundPlaneCornersFollowTheTextureConvention)
{
    const CollisionMesh mesh = CollisionMesh::GroundPlane(10, 4);
    // 4 cells per side need 5 × 5 = 25 corners. Texture coordinates run against the axes: x = 5
    // gives (10 − 5) / 20 = 0.25, so the first corner, at +10 on both axes, has (0, 0) and the
    // last has (1, 1).
    ASSERT_EQ(mesh.positions.size(), 25u);
    ASSERT_EQ(mesh.uvs.size(), 25u);
    EXPECT_EQ(mesh.indices.size(), 4u * 4u * 6u);
    EXPECT_TRUE(mesh.Problem().empty());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
    {
        const Vector3& p = mesh.positions[i];
        const Vector2& uv = mesh.uvs[i];
        EXPECT_FLOAT_EQ(p.y, 0);
        EXPECT_NEAR(uv.x, (10 - p.x) / 20, 1e-6f) << i;
        EXPECT_NEAR(uv.y, (10 - p.z) / 20, 1e-6f) << i;
    }
    EXPECT_EQ(mesh.positions.front(), Vector3(10, 0, 10));
    EXPECT_EQ(mesh.positions.back(), Vector3(-10, 0, -10));
}

TEST(CollisionMesh, GroundPlaneTrianglesFaceUp)
{
    const CollisionMesh mesh = CollisionMesh::GroundPlane(5, 3);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    {
        const Vector3& a = mesh.positions[static_cast<std::size_t>(mesh.indices[i])];
        const Vector3& b = mesh.positions[static_cast<std::size_t>(mesh.indices[i + 1])];
        const Vector3& c = mesh.positions[static_cast<std::size_t>(mesh.indices[i + 2])];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << i / 3;
    }
}

TEST(CollisionMesh, GroundPlaneOfNoSizeIsEmptyAndCellsStayInRange)
{
    EXPECT_TRUE(CollisionMesh::GroundPlane(0, 4).positions.empty());
    EXPECT_TRUE(CollisionMesh::GroundPlane(-3, 4).positions.empty());
    // Zero cells is raised to one: a single square of two triangles, 6 indices.
    EXPECT_EQ(CollisionMesh::GroundPlane(1, 0).indices.size(), 6u);
    // A million per side would overflow the index arithmetic; the most is used instead.
    constexpr std::size_t side = CollisionMesh::MaxGroundSubdivisions + 1;
    const CollisionMesh huge = CollisionMesh::GroundPlane(1, 1000000);
    EXPECT_EQ(huge.positions.size(), side * side);
    EXPECT_EQ(huge.indices.back(), static_cast<int>(side * side - 1));
}

TEST(CollisionMesh, ProblemsNameWhatIsWrong)
{
    const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 0, 1);
    struct Case
    {
        const char* what;
        CollisionMesh mesh;
        const char* expected; // empty: usable
    };
    const float nan = std::nanf("");
    // The usable triangle a, b, c faces down, as its cross product is (0, −1, 0), so winding does
    // not count as a problem. Having no texture coordinates is accepted, but one for three
    // positions is not.
    const std::vector<Case> cases = {
        {"usable", {{a, b, c}, {}, {0, 1, 2}}, ""},
        {"usable with uvs", {{a, b, c}, {{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2}}, ""},
        {"no positions", {{}, {}, {}}, "empty"},
        {"no indices", {{a, b, c}, {}, {}}, "empty"},
        {"ragged indices", {{a, b, c}, {}, {0, 1, 2, 0}}, "not a multiple of 3"},
        {"uv count", {{a, b, c}, {{0, 0}}, {0, 1, 2}}, "texture coordinates"},
        {"index out of range", {{a, b, c}, {}, {0, 1, 3}}, "outside"},
        {"negative index", {{a, b, c}, {}, {0, -1, 2}}, "outside"},
        {"non-finite position", {{a, Vector3(nan, 0, 0), c}, {}, {0, 1, 2}}, "not a finite"},
        {"all flat", {{a, b, b * 2.0f}, {}, {0, 1, 2}}, "zero area"},
        {"repeated corner", {{a, b, c}, {}, {0, 0, 1}}, "zero area"},
    };
    for (const Case& test : cases)
    {
        const std::string problem = test.mesh.Problem();
        // An empty fragment would be found in any text, so usable meshes need a check of their
        // own.
        if (std::string(test.expected).empty())
            EXPECT_TRUE(problem.empty()) << test.what << ": " << problem;
        else
            EXPECT_NE(problem.find(test.expected), std::string::npos) << test.what << ": " << problem;
    }
}
