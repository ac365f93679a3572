/*
 * Drives a character controller through small built scenes and checks where it ends up, which
 * collision flags a move gives and when it counts as grounded. Scene's Controller helper starts
 * the feet 0.1 above the given point, and grounding is found by Move, so most tests include a
 * downward part in the motion. A controller at rest keeps a gap of skinWidth to what stopped it,
 * which the expected positions include. Tests that loop over cases leave the earlier pieces
 * standing and shift along z to a free lane.
 */
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace
{
class Controller : public ::testing::Test
{
protected:
    // Declared before scene, so it is built first and destroyed last and also records what the
    // scene logs during setup and teardown.
    PhysicsTest::LogRecorder log;
    PhysicsTest::Scene scene;

    /// Moves aSteps times by aMotion, as the movement system does each frame.
    static void Walk(CharacterController& aController, const Vector3& aMotion, int aSteps)
    {
        for (int i = 0; i < aSteps; ++i)
            aController.Move(aMotion);
    }

    /// The lowest point of the default capsule (height 2) at its object's position.
    static float Feet(const CharacterController& aController) { return aController.WorldCenter().y - 1; }
};
} // namespace

TEST_F(Controller, PushedDownItRestsOnTheGroundAndIsGrounded)
{
    scene.Ground();
    CharacterController* player = scene.Controller({3, 0.5f, -2});
    EXPECT_FALSE(player->IsGrounded()) << "nothing moved it yet";
    // The feet start at 0.5 + 0.1 = 0.6, so a drop of 2 would end far below the plane; it must be
    // cut short and report Below.
    const CollisionFlags flags = player->Move({0, -2, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(player->IsGrounded());
    // Resting a skin's width above the ground, wherever it was dropped from.
    EXPECT_NEAR(Feet(*player), player->skinWidth, 0.01f);
    Walk(*player, {0, -0.1f, 0}, 30);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_NEAR(Feet(*player), player->skinWidth, 0.01f);
    EXPECT_FLOAT_EQ(player->GetTransform().Position().x, 3);
    EXPECT_FLOAT_EQ(player->GetTransform().Position().z, -2);
}

TEST_F(Controller, WalkingWithADownwardPushKeepsItOnTheGround)
{
    scene.Ground();
    CharacterController* player = scene.Controller({0, 0, 0});
    // The movement system's vector: (h, −5, v) normalised, times speed and frame time.
    const Vector3 motion = glm::normalize(Vector3(1, -5, 0.5f)) * 10.0f / 60.0f;
    // The vector (1, −5, 0.5) is about 5.12 long, so a step moves 0.033 along x and 0.163 down.
    // Blocking the downward part must not eat into the horizontal one: 120 steps bring x to about
    // 3.9.
    Walk(*player, motion, 120);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_NEAR(Feet(*player), player->skinWidth, 0.01f);
    EXPECT_NEAR(player->GetTransform().Position().x, 120 * motion.x, 0.05f);
    EXPECT_NEAR(player->GetTransform().Position().z, 120 * motion.z, 0.05f);
}

TEST_F(Controller, InTheAirItFallsAndIsNotGrounded)
{
    CharacterController* player = scene.Controller({0, 5, 0});
    const float before = player->GetTransform().Position().y;
    EXPECT_EQ(player->Move({0.1f, -0.5f, 0}), CollisionFlags::None);
    EXPECT_FALSE(player->IsGrounded());
    EXPECT_NEAR(player->GetTransform().Position().y, before - 0.5f, 1e-5f);
}

TEST_F(Controller, PushedIntoAWallItSlidesAlongIt)
{
    scene.Ground();
    scene.Box("Wall", {2, 1, 0}, {1, 4, 40}); // face at x = 1.5
    CharacterController* player = scene.Controller({0, 0, 0});
    player->Move({0, -0.1f, 0});
    CollisionFlags flags = CollisionFlags::None;
    // Sixty steps ask for 6 units along both x and z. The wall stops x after about 1 unit while z
    // goes on, and flags keeps the result of the last step, when the capsule is already touching.
    for (int i = 0; i < 60; ++i)
        flags = player->Move({0.1f, -0.05f, 0.1f});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    const Vector3 at = player->GetTransform().Position();
    EXPECT_NEAR(at.x, 1.5f - player->Radius() - player->skinWidth, 0.01f) << "held off by the wall";
    EXPECT_NEAR(at.z, 6, 0.05f) << "the part along the wall is kept whole";
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(Controller, DisabledCollidersDoNotBlockIt)
{
    scene.Ground();
    BoxCollider* wall = scene.Box("Wall", {2, 1, 0}, {1, 4, 40});
    wall->SetEnabled(false);
    CharacterController* player = scene.Controller({0, 0, 0});
    Walk(*player, {0.1f, -0.05f, 0}, 40);
    EXPECT_NEAR(player->GetTransform().Position().x, 4, 0.01f);

    wall->SetEnabled(true);
    // The first walk ended at x = 4, past the wall's far face at 2.5, so the way back meets that
    // face. No Step or Refresh comes between enabling and walking.
    Walk(*player, {-0.1f, -0.05f, 0}, 40);
    EXPECT_NEAR(player->GetTransform().Position().x, 2.5f + player->Radius() + player->skinWidth, 0.01f)
        << "enabled again, it blocks at once";
}

TEST_F(Controller, TriggersDoNotBlockIt)
{
    scene.Ground();
    BoxCollider* zone = scene.Box("Zone", {2, 1, 0}, {1, 4, 40});
    zone->isTrigger = true;
    CharacterController* player = scene.Controller({0, 0, 0});
    Walk(*player, {0.1f, -0.05f, 0}, 40);
    EXPECT_NEAR(player->GetTransform().Position().x, 4, 0.01f);
}

TEST_F(Controller, ClimbsStepsUpToItsStepOffset)
{
    scene.Ground();
    struct Case
    {
        float ledge;
        bool climbs;
    };
    // The heights bracket the default step offset without naming it: it has to let 0.25 through
    // and stop at 0.45.
    const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}, {1.0f, false}};
    float z = 0;
    for (const Case& test : cases)
    {
        scene.Box("Ledge", {3, test.ledge / 2, z}, {3, test.ledge, 1}); // x from 1.5 to 4.5
        CharacterController* player = scene.Controller({0, 0, z});
        // 60 steps of 0.05 ask for 3 units, which puts a climber in the middle of the ledge. A
        // blocked one stops with its centre more than a radius short of the face at 1.5.
        Walk(*player, {0.05f, -0.02f, 0}, 60);
        if (test.climbs)
        {
            EXPECT_NEAR(Feet(*player), test.ledge + player->skinWidth, 0.02f) << "ledge " << test.ledge;
            EXPECT_GT(player->GetTransform().Position().x, 1.6f) << "ledge " << test.ledge;
        }
        else
        {
            EXPECT_NEAR(Feet(*player), player->skinWidth, 0.02f) << "ledge " << test.ledge;
            EXPECT_LT(player->GetTransform().Position().x, 1.5f - player->Radius()) << "ledge " << test.ledge;
        }
        // Ledges are 1 wide, so a lane 5 further on is clear of the old ledge and of the old
        // controller, which would block as well.
        z += 5;
    }
}

TEST_F(Controller, WalksUpWalkableSlopesOnly)
{
    scene.Ground();
    struct Case
    {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{20, true}, {40, true}, {55, false}, {70, false}};
    float z = 0;
    for (const Case& test : cases)
    {
        // A long ramp rising along +x from x = 2.
        const float length = 12;
        const float angle = test.degrees * Math::Deg2Rad;
        BoxCollider* ramp = scene.Box("Ramp", {0, 0, z}, {length, 0.2f, 3});
        ramp->GetTransform().SetLocalEulerAngles({0, 0, test.degrees});
        // Half the length up the slope from x = 2, then half the thickness (0.1) lower, so that
        // the upper face meets the ground near x = 2. At 20° the centre is at about (7.64, 1.95).
        ramp->GetTransform().SetPosition(
            {2 + std::cos(angle) * length / 2, std::sin(angle) * length / 2 - 0.1f, z});
        CharacterController* player = scene.Controller({0, 0, z});
        Walk(*player, glm::normalize(Vector3(1, -5, 0)), 40); // about 7.8 units, still on the ramp
        // At 20° going from x = 2 to 7.8 gains about 2.1. On a steep ramp the feet may rise a
        // little, but the last move still reports Sides.
        if (test.climbs)
            EXPECT_GT(Feet(*player), 1.0f) << test.degrees << "°";
        else
        {
            EXPECT_LT(Feet(*player), 0.4f) << test.degrees << "°";
            EXPECT_TRUE(HasFlag(player->Flags(), CollisionFlags::Sides)) << test.degrees << "°";
        }
        z += 6;
    }
}

TEST_F(Controller, OnAWalkableSlopeItStandsStillAndWalksDownGrounded)
{
    scene.Ground();
    const float angle = 30 * Math::Deg2Rad;
    BoxCollider* ramp = scene.Box("Ramp", {0, 0, 0}, {20, 0.2f, 4});
    ramp->GetTransform().SetLocalEulerAngles({0, 0, 30});
    ramp->GetTransform().SetPosition({std::cos(angle) * 10, std::sin(angle) * 10 - 0.1f, 0});
    CharacterController* player = scene.Controller({14, 12, 0});
    // Under x = 14 the surface is at about 14 × tan 30° = 8.1 and the feet start at 12.1, so a
    // drop of 20 lands. Without landing, rest would mean nothing, hence the assertion.
    player->Move({0, -20, 0});
    ASSERT_TRUE(player->IsGrounded());
    const Vector3 rest = player->GetTransform().Position();
    Walk(*player, {0, -0.2f, 0}, 30);
    EXPECT_NEAR(player->GetTransform().Position().x, rest.x, 1e-3f) << "no creeping down a walkable slope";
    EXPECT_NEAR(player->GetTransform().Position().y, rest.y, 1e-2f);

    const Vector3 downhill = glm::normalize(Vector3(-1, -5, 0)) * 1.0f;
    // A step goes 0.196 sideways and 0.98 down, while the slope falls just 0.113 over that
    // distance, so the push keeps contact. Grounding is checked after every step because a hop in
    // between would not show at the end. In total y drops by about 4.5.
    for (int i = 0; i < 40; ++i)
    {
        player->Move(downhill);
        ASSERT_TRUE(player->IsGrounded()) << "frame " << i;
    }
    EXPECT_LT(player->GetTransform().Position().y, rest.y - 3);
}

TEST_F(Controller, StopsUnderACeiling)
{
    scene.Ground();
    scene.Box("Ceiling", {0, 3.5f, 0}, {4, 1, 4}); // underside at 3
    CharacterController* player = scene.Controller({0, 0, 0});
    const CollisionFlags flags = player->Move({0, 5, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    EXPECT_NEAR(player->WorldCenter().y + 1, 3 - player->skinWidth, 0.01f);
}

TEST_F(Controller, AnOverlapIsPushedOutBeforeMoving)
{
    scene.Ground();
    scene.Box("Crate", {0.8f, 1, 0}, {1, 2, 1}); // overlaps the capsule by 0.2
    CharacterController* player = scene.Controller({0, 0, 0});
    player->Move({0, -0.1f, 0});
    // The crate's near face is at x = 0.3. The move has no sideways part, so the shift to x = −0.2
    // or less comes from the push-out alone.
    EXPECT_LE(player->GetTransform().Position().x, 0.3f - player->Radius() + 1e-3f);
    Vector3 direction;
    float distance = 0;
    const Vector3 centre = player->WorldCenter();
    // Rebuilds the controller's own capsule: sphere centres 0.5 above and below the middle with
    // radius 0.5 make height 2. Passing player keeps its own shape from counting as an overlap.
    EXPECT_FALSE(scene.physics.ComputeCapsulePenetration(centre - Vector3(0, 0.5f, 0),
                                                         centre + Vector3(0, 0.5f, 0), 0.5f, Layers::All,
                                                         player, direction, distance));
}

TEST_F(Controller, TwoControllersBlockEachOther)
{
    scene.Ground();
    CharacterController* a = scene.Controller({0, 0, 0}, "A");
    CharacterController* b = scene.Controller({3, 0, 0}, "B");
    b->Move({0, -0.1f, 0});
    Walk(*a, {0.1f, -0.05f, 0}, 40);
    // Unhindered, a would reach 4. The centres stay two radii and one skin apart, so the gap is
    // not counted for both controllers.
    EXPECT_NEAR(a->GetTransform().Position().x, 3 - 2 * a->Radius() - a->skinWidth, 0.02f);
}

TEST_F(Controller, IsAColliderThatRaysHitOnItsLayer)
{
    scene.Ground(64, 4, 1);
    CharacterController* player = scene.Controller({0, 0, 0});
    player->Object().SetLayer(9);
    player->Move({0, -1, 0});
    RaycastHit hit;
    ASSERT_TRUE(scene.physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, Layers::Mask(9), hit));
    EXPECT_EQ(hit.collider, player);
    EXPECT_NEAR(hit.point.y, 2 + player->skinWidth, 0.01f);
    // The ground is on layer 1 and may answer this ray, so the check fails just when the hit is
    // the player.
    EXPECT_FALSE(scene.physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, Layers::Mask(1), hit) &&
                 hit.collider == player);
}

TEST_F(Controller, DisabledItIgnoresMovesAndRaysPassIt)
{
    scene.Ground();
    CharacterController* player = scene.Controller({0, 0, 0});
    player->Move({0, -1, 0});
    const Vector3 before = player->GetTransform().Position();
    player->SetEnabled(false);
    EXPECT_EQ(player->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(player->GetTransform().Position(), before);
    EXPECT_EQ(log.Count(LogSeverity::Warning, {"Player", "disabled"}), 1u);
    RaycastHit hit;
    ASSERT_TRUE(scene.physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, Layers::All, hit));
    EXPECT_NE(hit.collider, player);

    player->SetEnabled(true);
    player->Move({1, -0.1f, 0});
    EXPECT_NEAR(player->GetTransform().Position().x, 1, 1e-4f);
}

TEST_F(Controller, NonFiniteMotionIsIgnoredWithAWarning)
{
    scene.Ground();
    CharacterController* player = scene.Controller({0, 0, 0});
    player->Move({0, -1, 0});
    const Vector3 before = player->GetTransform().Position();
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // One bad component refuses the whole move, as in (−inf, 1, 0), whose y is usable. Comparing
    // with before also catches a NaN position, since NaN equals nothing. Four moves give four
    // warnings.
    for (const Vector3& motion :
         {Vector3(nan, 0, 0), Vector3(0, nan, 0), Vector3(0, 0, inf), Vector3(-inf, 1, 0)})
    {
        EXPECT_EQ(player->Move(motion), CollisionFlags::None);
        EXPECT_EQ(player->GetTransform().Position(), before);
    }
    EXPECT_EQ(log.Count(LogSeverity::Warning, {"Player", "non-finite"}), 4u);
    EXPECT_TRUE(player->IsGrounded()) << "the ignored moves change nothing";
    player->Move({0.5f, -0.1f, 0});
    EXPECT_NEAR(player->GetTransform().Position().x, 0.5f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(scene.physics.Raycast({0.5f, 10, 0}, {0, -1, 0}, 20, Layers::All, hit));
    EXPECT_EQ(hit.collider, player);
}

TEST_F(Controller, FollowsItsCentreAndScale)
{
    scene.Ground();
    CharacterController* player = scene.Controller({0, 3, 0});
    player->SetCenter({0, 1, 0});
    player->GetTransform().SetLocalScale({2, 2, 2}); // radius 1, height 4, centre 2 above the origin
    // The scaled capsule reaches from the object's origin up to 4, so its lowest point is the
    // object's position and y itself comes to rest at skinWidth.
    player->Move({0, -10, 0});
    EXPECT_NEAR(player->GetTransform().Position().y, player->skinWidth, 0.01f);
    EXPECT_NEAR(player->WorldCenter().y, 2 + player->skinWidth, 0.01f);
}

TEST_F(Controller, SameMovesGiveTheSamePath)
{
    // Each run builds and destroys a scene of its own, so nothing carries over to the second.
    auto run = []
    {
        PhysicsTest::Scene local;
        local.Ground();
        local.Box("Wall", {2, 1, 0}, {1, 4, 8});
        local.Box("Ledge", {-2, 0.1f, 1}, {1, 0.2f, 1});
        CharacterController* player = local.Controller({0, 0, 0});
        std::vector<Vector3> path;
        for (int i = 0; i < 200; ++i)
        {
            const float t = static_cast<float>(i) * 0.05f;
            player->Move(glm::normalize(Vector3(std::cos(t), -5, std::sin(t * 0.7f))) * 0.3f);
            path.push_back(player->GetTransform().Position());
        }
        return path;
    };
    const std::vector<Vector3> first = run();
    const std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compared without a tolerance: the same moves must give exactly the same floats.
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "frame " << i;
}
