/*
 * Casts rays into small scenes and checks what comes back: how many colliders, in which order, and
 * the distance, point, normal and texture coordinate of a hit. Most tests go through CastDown,
 * which starts at y = 10 with length 20, so a surface at height h is hit at distance 10 − h.
 * Results land in the shared hits buffer, one entry per collider and nearest first, and the
 * returned count says how many are valid. No test calls Step: the queries themselves pick up moves
 * and changes of layer, trigger and enabled state.
 */
#include "PhysicsTestWorld.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

using namespace Platform;

namespace
{
const Vector3 Down(0, -1, 0);

class Raycast : public ::testing::Test
{
protected:
    PhysicsTest::LogRecorder log;
    PhysicsTest::Scene scene;
    // CastDown does not clear it, so a test asserts the count before it reads an entry.
    std::array<RaycastHit, 8> hits;

    std::size_t CastDown(float aX, float aZ, std::uint32_t aMask = Layers::All,
                         QueryTriggers aTriggers = QueryTriggers::Collide)
    {
        return scene.physics.Raycast({aX, 10, aZ}, Down, 20, aMask, hits, aTriggers);
    }
};
} // namespace

TEST_F(Raycast, StraightDownOnTheGroundGivesTheCornerConventionsTextureCoordinate)
{
    MeshCollider* ground = scene.Ground(64, 8);
    struct Case
    {
        float x, z;
        float u, v;
    };
    // u = (64 − x) / 128 and v = (64 − z) / 128: (0, 0) at the (+x, +z) corner.
    const Case cases[] = {
        {0, 0, 0.5f, 0.5f},
        {63.9f, 63.9f, 0.00078125f, 0.00078125f},
        {-63.9f, -63.9f, 0.99921875f, 0.99921875f},
        {32, -32, 0.25f, 0.75f},
        {-48, 16, 0.875f, 0.375f},
        {1.3f, -7.7f, 0.48984375f, 0.56015625f},
    };
    for (const Case& test : cases)
    {
        ASSERT_EQ(CastDown(test.x, test.z), 1u) << test.x << ", " << test.z;
        const RaycastHit& hit = hits[0];
        EXPECT_EQ(hit.collider, ground);
        EXPECT_NEAR(hit.textureCoord.x, test.u, 1e-5f) << test.x << ", " << test.z;
        EXPECT_NEAR(hit.textureCoord.y, test.v, 1e-5f) << test.x << ", " << test.z;
        EXPECT_NEAR(hit.distance, 10, 1e-4f);
        EXPECT_NEAR(hit.point.x, test.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0, 1e-4f);
        EXPECT_NEAR(hit.point.z, test.z, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
        EXPECT_GE(hit.triangleIndex, 0);
    }
    EXPECT_EQ(CastDown(65, 0), 0u) << "past the edge of the plane";
}

TEST_F(Raycast, TextureCoordinateFollowsAScaledAndMovedMesh)
{
    MeshCollider* ground = scene.Ground(32, 4);
    ground->GetTransform().SetLocalScale({2, 1, 3});
    ground->GetTransform().SetPosition({10, 1, 0});
    // World x spans 10 ± 64 and z spans ±96; u runs along −x and v along −z.
    ASSERT_EQ(CastDown(42, 48), 1u);
    EXPECT_NEAR(hits[0].textureCoord.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hits[0].textureCoord.y, 0.25f, 1e-5f);
    EXPECT_NEAR(hits[0].distance, 9, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-5f);
}

TEST_F(Raycast, TiltedMeshReportsItsOwnNormalEvenWhenScaledUnevenly)
{
    MeshCollider* ground = scene.Ground(8, 1);
    ground->GetTransform().SetLocalEulerAngles({0, 0, 30});
    ground->GetTransform().SetLocalScale({1, 1, 4});
    ASSERT_EQ(CastDown(1, 1), 1u);
    // Up turned by 30° is about (−0.5, 0.87, 0). The stretch along z lies in the plane, so it must
    // neither tilt the normal nor change its length.
    const Vector3 expected = ground->GetTransform().Rotation() * Vector3(0, 1, 0);
    EXPECT_NEAR(hits[0].normal.x, expected.x, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, expected.y, 1e-4f);
    EXPECT_NEAR(hits[0].normal.z, expected.z, 1e-4f);
}

TEST_F(Raycast, ReturnsEveryColliderOnTheRayNearestFirst)
{
    // Made far-to-near so that order of entry can't pass for order of distance.
    MeshCollider* ground = scene.Ground();
    BoxCollider* low = scene.Box("Low", {0, 2, 0}, {1, 1, 1});
    BoxCollider* high = scene.Box("High", {0, 5, 0}, {1, 1, 1});
    // The box tops at 5.5 and 2.5 give distances 4.5 and 7.5, ahead of the ground's 10. A box hit
    // carries (0, 0) as texture coordinate and −1 as triangle.
    ASSERT_EQ(CastDown(0.2f, 0.1f), 3u);
    EXPECT_EQ(hits[0].collider, high);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-4f);
    EXPECT_EQ(hits[0].textureCoord, Vector2(0, 0));
    EXPECT_EQ(hits[0].triangleIndex, -1);
    EXPECT_EQ(hits[1].collider, low);
    EXPECT_NEAR(hits[1].distance, 7.5f, 1e-3f);
    EXPECT_EQ(hits[2].collider, ground);
    EXPECT_NEAR(hits[2].distance, 10, 1e-4f);
}

TEST_F(Raycast, ASmallBufferKeepsTheNearestHits)
{
    scene.Ground();
    BoxCollider* low = scene.Box("Low", {0, 2, 0}, {1, 1, 1});
    BoxCollider* high = scene.Box("High", {0, 5, 0}, {1, 1, 1});
    std::array<RaycastHit, 2> two;
    // Three colliders are on the ray but there is room for two: the ground, made first, must give
    // way to the nearer boxes.
    ASSERT_EQ(scene.physics.Raycast({0, 10, 0}, Down, 20, Layers::All, two), 2u);
    EXPECT_EQ(two[0].collider, high);
    EXPECT_EQ(two[1].collider, low);

    RaycastHit nearest;
    ASSERT_TRUE(scene.physics.Raycast({0, 10, 0}, Down, 20, Layers::All, nearest));
    EXPECT_EQ(nearest.collider, high);
    EXPECT_FALSE(scene.physics.Raycast({0, 10, 0}, Vector3(0, 1, 0), 20, Layers::All, nearest));
}

TEST_F(Raycast, AClosedMeshCountsOnceWithItsNearSide)
{
    // A unit cube as triangles: the ray crosses its top and its bottom.
    CollisionMesh cube;
    // Bits 0, 1 and 2 of i choose the sign of x, y and z, so corner 3 is (0.5, 0.5, −0.5).
    for (int i = 0; i < 8; ++i)
        cube.positions.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    cube.indices = {0, 1, 3, 0, 3, 2, 4, 7, 5, 4, 6, 7, 0, 4, 5, 0, 5, 1,
                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    auto* mesh = scene.Object("Cube", {0, 3, 0})->AddComponent<MeshCollider>();
    mesh->SetMesh(cube);
    ASSERT_EQ(CastDown(0.1f, 0.2f), 1u);
    EXPECT_NEAR(hits[0].distance, 6.5f, 1e-4f);
    // The top's triangles, such as 2, 3, 7, have a cross product that points down, yet up is
    // expected: the normal faces the side the ray came from.
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-5f);
}

TEST_F(Raycast, DistanceLimitsTheRay)
{
    scene.Box("Far", {0, 0, 0}, {1, 1, 1});
    // The box's top is at 0.5, which makes the hit distance 9.5, between the two lengths tried.
    EXPECT_EQ(scene.physics.Raycast({0, 10, 0}, Down, 9.4f, Layers::All, hits), 0u);
    EXPECT_EQ(scene.physics.Raycast({0, 10, 0}, Down, 9.6f, Layers::All, hits), 1u);
    EXPECT_EQ(scene.physics.Raycast({0, 10, 0}, Down * 5.0f, std::numeric_limits<float>::infinity(),
                                    Layers::All, hits),
              1u)
        << "direction length does not matter, and an endless ray still hits";
}

TEST_F(Raycast, LayerMaskSelectsTheCollidersObjectLayer)
{
    MeshCollider* ground = scene.Ground(64, 4, 8);
    BoxCollider* crate = scene.Box("Crate", {0, 2, 0}, {1, 1, 1}, 3);
    ASSERT_EQ(CastDown(0, 0, Layers::Mask(8)), 1u);
    EXPECT_EQ(hits[0].collider, ground);
    ASSERT_EQ(CastDown(0, 0, Layers::Mask(3)), 1u);
    EXPECT_EQ(hits[0].collider, crate);
    EXPECT_EQ(CastDown(0, 0, Layers::Mask(3) | Layers::Mask(8)), 2u);
    EXPECT_EQ(CastDown(0, 0, 0), 0u);
    // Removing both layers from the mask leaves the other bits set, and none of them may match.
    EXPECT_EQ(CastDown(0, 0, ~(Layers::Mask(3) | Layers::Mask(8))), 0u);

    crate->Object().SetLayer(8);
    EXPECT_EQ(CastDown(0, 0, Layers::Mask(8)), 2u) << "a layer change counts at once";
}

TEST_F(Raycast, HitsCarryTheObjectsTag)
{
    scene.Ground();
    ASSERT_EQ(CastDown(0, 0), 1u);
    EXPECT_TRUE(hits[0].collider->CompareTag("Ground"));
    EXPECT_EQ(hits[0].collider->Tag(), "Ground");
}

TEST_F(Raycast, TriggersAreHitUnlessTheQueryIgnoresThem)
{
    scene.Ground();
    BoxCollider* zone = scene.Box("Zone", {0, 2, 0}, {2, 2, 2});
    zone->isTrigger = true;
    ASSERT_EQ(CastDown(0, 0), 2u);
    // The zone's top at 3 is nearer than the ground, so it comes first; ignoring triggers leaves
    // the ground.
    EXPECT_EQ(hits[0].collider, zone);
    ASSERT_EQ(CastDown(0, 0, Layers::All, QueryTriggers::Ignore), 1u);
    EXPECT_TRUE(hits[0].collider->CompareTag("Ground"));
}

TEST_F(Raycast, DisabledCollidersAreInvisible)
{
    scene.Ground();
    BoxCollider* crate = scene.Box("Crate", {0, 2, 0}, {1, 1, 1});
    SceneObject* parent = scene.Object("Parent");
    // A collider drops out when its component is disabled, its object is inactive or its parent
    // is; the parent is here for that last case.
    crate->Object().SetParent(parent);

    crate->SetEnabled(false);
    EXPECT_FALSE(crate->IsInWorld());
    EXPECT_EQ(CastDown(0, 0), 1u);
    crate->SetEnabled(true);
    EXPECT_TRUE(crate->IsInWorld());
    EXPECT_EQ(CastDown(0, 0), 2u);

    crate->Object().SetActive(false);
    EXPECT_EQ(CastDown(0, 0), 1u);
    crate->Object().SetActive(true);
    parent->SetActive(false);
    EXPECT_EQ(CastDown(0, 0), 1u);
    parent->SetActive(true);
    EXPECT_EQ(CastDown(0, 0), 2u);

    scene.world.Destroy(crate->Object());
    // The crate is gone after the flush, so its pointer is not used past this line.
    scene.world.FlushDestroyed();
    EXPECT_EQ(CastDown(0, 0), 1u);
    EXPECT_EQ(scene.physics.ColliderCount(), 1u);
}

TEST_F(Raycast, CollidersFollowTheirTransformsAndFields)
{
    BoxCollider* crate = scene.Box("Crate", {0, 2, 0}, {1, 1, 1});
    ASSERT_EQ(CastDown(0, 0), 1u);
    EXPECT_NEAR(hits[0].distance, 7.5f, 1e-3f);

    crate->GetTransform().SetPosition({5, 2, 0});
    EXPECT_EQ(CastDown(0, 0), 0u);
    ASSERT_EQ(CastDown(5, 0), 1u);

    crate->GetTransform().SetLocalScale({1, 4, 1});
    ASSERT_EQ(CastDown(5, 0), 1u);
    // The scale stretches the half height from 0.5 to 2, so the top is at 2 + 2 = 4.
    EXPECT_NEAR(hits[0].distance, 6, 1e-3f);

    crate->SetCenter({0, 0.5f, 0}); // scaled by 4 along y
    crate->SetSize({1, 2, 1});
    crate->Refresh();
    ASSERT_EQ(CastDown(5, 0), 1u);
    EXPECT_NEAR(hits[0].distance, 2, 1e-3f) << "top at 2 + 4 × (0.5 + 1) = 8";

    SceneObject* parent = scene.Object("Parent");
    crate->Object().SetParent(parent);
    // The parent was at the origin when the crate was attached, so moving it by 7 carries the
    // crate to z = 7.
    parent->GetTransform().SetPosition({0, 0, 7});
    EXPECT_EQ(CastDown(5, 0), 0u);
    EXPECT_EQ(CastDown(5, 7), 1u);
}

TEST_F(Raycast, SpheresAndCapsulesAreHitOnTheirSurface)
{
    auto* ball = scene.Object("Ball", {0, 3, 0})->AddComponent<SphereCollider>();
    ball->SetRadius(1);
    auto* pill = scene.Object("Pill", {4, 0, 0})->AddComponent<CapsuleCollider>();
    pill->SetRadius(0.5f);
    pill->SetHeight(3);
    ASSERT_EQ(CastDown(0, 0), 1u);
    EXPECT_EQ(hits[0].collider, ball);
    EXPECT_NEAR(hits[0].distance, 6, 1e-3f);
    EXPECT_EQ(hits[0].textureCoord, Vector2(0, 0));
    ASSERT_EQ(CastDown(4, 0), 1u);
    EXPECT_NEAR(hits[0].distance, 8.5f, 1e-3f);

    // Capsule radius follows the larger horizontal scale, its height the vertical one.
    pill->GetTransform().SetLocalScale({2, 2, 1});
    // Height 3 × 2 = 6 puts the top at 3, hence distance 7.
    ASSERT_EQ(CastDown(4, 0), 1u);
    EXPECT_NEAR(hits[0].distance, 7, 1e-3f);
    // The radius is now 0.5 × 2 = 1, so the pill at x = 4 is met at 3. The ball's lowest point is
    // y = 2, which keeps it off this ray.
    ASSERT_EQ(scene.physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, Layers::All, hits), 1u);
    EXPECT_NEAR(hits[0].distance, 3, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
}

TEST_F(Raycast, MeaninglessRaysFindNothing)
{
    scene.Ground();
    const float nan = std::nanf("");
    // A zero direction, a NaN in origin, direction or length, a negative length and a buffer
    // without room all give 0 hits. An infinite length is different: DistanceLimitsTheRay expects
    // it to work.
    EXPECT_EQ(scene.physics.Raycast({0, 10, 0}, {0, 0, 0}, 20, Layers::All, hits), 0u);
    EXPECT_EQ(scene.physics.Raycast({nan, 10, 0}, Down, 20, Layers::All, hits), 0u);
    EXPECT_EQ(scene.physics.Raycast({0, 10, 0}, {0, nan, 0}, 20, Layers::All, hits), 0u);
    EXPECT_EQ(scene.physics.Raycast({0, 10, 0}, Down, -1, Layers::All, hits), 0u);
    EXPECT_EQ(scene.physics.Raycast({0, 10, 0}, Down, nan, Layers::All, hits), 0u);
    EXPECT_EQ(scene.physics.Raycast({0, 10, 0}, Down, 20, Layers::All, std::span<RaycastHit>()), 0u);
    EXPECT_EQ(CastDown(0, 0), 1u) << "and the world is still fine";
}
