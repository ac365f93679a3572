/*
 * Checks the arithmetic of a walking character: the command direction, the animation speed, stick
 * input turned by the camera's yaw, and the turn of the model. The first four tests pass plain
 * numbers to static functions and need no world. The last two build an entity with a separate
 * model child and step the look-at system by hand, where the frame time sets how far a step turns
 * and the model's direction carries over to the next step.
 */
#include "tests/game/world/WorldTestFixture.h"

#include "game/world/character/CharacterAnimationSystem.h"
#include "game/world/character/CharacterLookAt.h"
#include "game/world/character/CharacterLookAtSystem.h"
#include "game/world/character/CharacterMovement.h"
#include "game/world/character/CharacterMovementSystem.h"
#include "game/world/character/UserInputSystem.h"
#include "platform/time/Time.h"

#include <cmath>

using namespace Verdalune;
using Platform::Vector3;

// A constant downward part of 5 joins the stick values before normalising, so a walk is much
// slower than the set speed. For (1, 0) the length is sqrt(26) and the horizontal share about
// 0.196; a half push gives about 0.1.
TEST(CharacterMovement, NormalisesTheCommandWithTheDownwardShare)
{
    struct Case
    {
        float h, v, horizontalShare;
    };
    // The horizontal share of n is |(h, v)| / sqrt(h² + v² + 25).
    const Case cases[] = {{0, 0, 0},
                          {1, 0, 1 / std::sqrt(26.0f)},
                          {0, -1, 1 / std::sqrt(26.0f)},
                          {1, 1, std::sqrt(2.0f) / std::sqrt(27.0f)},
                          {0.5f, 0, 0.5f / std::sqrt(25.25f)}};
    for (const Case& c : cases)
    {
        const Vector3 n = CharacterMovementSystem::Direction(c.h, c.v);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
        EXPECT_NEAR(std::hypot(n.x, n.z), c.horizontalShare, 1e-6f) << c.h << ", " << c.v;
        // The (0, 0) case yields straight down, not a zero vector, so normalising has no zero
        // length to divide by.
        EXPECT_LT(n.y, 0.0f);
    }
    // Full deflection at speed 10 walks at about 1.96.
    const Vector3 full = CharacterMovementSystem::Direction(0, 1) * 10.0f;
    EXPECT_NEAR(std::hypot(full.x, full.z), 1.961f, 0.001f);
}

TEST(CharacterAnimation, MoveSpeedMapsTheShareOfFullSpeedOnto1point5To5)
{
    struct Case
    {
        float currentSpeed, speed, moveSpeed;
    };
    // These are the horizontal speeds that Direction gives at speed 10: about 1.961 for one axis
    // and 2.722 for both. The first maps to 1.5 + 3.5 × 0.196, about 2.186.
    const float stick = 10 / std::sqrt(26.0f);
    const float diagonal = 10 * std::sqrt(2.0f) / std::sqrt(27.0f);
    // The share is clamped, so 20 of 10 still ends at 5, and a full speed of 0 gives the lowest
    // value instead of a division by zero.
    const Case cases[] = {{0, 10, 1.5f},
                          {stick, 10, 1.5f + 3.5f * 0.19612f},
                          {diagonal, 10, 2.452f},
                          {20, 10, 5.0f},
                          {3, 0, 1.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CharacterAnimationSystem::MoveSpeed(c.currentSpeed, c.speed), c.moveSpeed, 0.002f)
            << c.currentSpeed << " of " << c.speed;
}

TEST(UserInput, CameraYawTurnsTheStickDirection)
{
    // A yaw of 90 degrees turns "up" (+z) into +x; the camera's pitch plays no part.
    const Vector3 up = UserInputSystem::CameraRelative(0, 1, 90);
    EXPECT_NEAR(up.x, 1, 1e-6f);
    EXPECT_NEAR(up.z, 0, 1e-6f);
    const Vector3 right = UserInputSystem::CameraRelative(1, 0, 180);
    EXPECT_NEAR(right.x, -1, 1e-6f);
    // The stick's length is kept: z stays 0.4, where a normalised stick would give 0.8.
    EXPECT_NEAR(UserInputSystem::CameraRelative(0.3f, 0.4f, 0).z, 0.4f, 1e-6f);
}

TEST(CharacterLookAt, SlerpTurnsDirectionsAndKeepsThemInTheGroundPlane)
{
    const Vector3 half = CharacterLookAtSystem::Slerp({0, 0, 1}, {1, 0, 0}, 0.5f);
    EXPECT_NEAR(half.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(half.z, std::sqrt(0.5f), 1e-5f);
    // A share above 1 is clamped, so a long frame stops at the wanted direction and doesn't
    // overshoot it.
    const Vector3 clamped = CharacterLookAtSystem::Slerp({0, 0, 1}, {1, 0, 0}, 7);
    EXPECT_NEAR(clamped.x, 1, 1e-5f);
    // Opposite directions turn about world up, so the model stays upright.
    const Vector3 turned = CharacterLookAtSystem::Slerp({0, 0, 1}, {0, 0, -1}, 0.5f);
    EXPECT_NEAR(turned.y, 0, 1e-5f);
    EXPECT_NEAR(std::fabs(turned.x), 1, 1e-5f);
}

namespace
{
/// One entity with the look-at components and a model child, driven by the system's step.
class LookAtFixture : public WorldTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        root = world.CreateObject("Hero");
        model = world.CreateObject("Model", root);
        node.Controller = root->AddComponent<Platform::CharacterController>();
        node.Movement = root->AddComponent<CharacterMovement>();
        node.LookAt = root->AddComponent<CharacterLookAt>();
        node.LookAt->model = model;
        target = world.CreateObject("Target");
    }

    void Step(float aSeconds = 1.0f / 60.0f)
    {
        Frame(aSeconds);
        system.Step(node);
    }

    struct Probe : CharacterLookAtSystem
    {
        // Gives the tests direct access to the update of one node, with nothing registered in the
        // engine.
        void Step(CharacterLookAtNode& aNode) { UpdateNode(aNode); }
    } system;
    CharacterLookAtNode node;
    Platform::SceneObject* root = nullptr;
    Platform::SceneObject* model = nullptr;
    Platform::SceneObject* target = nullptr;
};
} // namespace

TEST_F(LookAtFixture, TurnsTowardsTheWalkAndLeavesSlowVelocitiesAlone)
{
    node.Movement->horizontalVelocity = {0.005f, 0, 0}; // shorter than 0.01
    Step();
    EXPECT_NEAR(model->GetTransform().Forward().z, 1, 1e-5f);
    node.Movement->horizontalVelocity = {2, 0, 0};
    Step(0.0625f); // turnSpeed 8 × 0.0625 = half of the way
    EXPECT_NEAR(model->GetTransform().Forward().x, std::sqrt(0.5f), 1e-4f);
    Step(0.5f); // clamped to the whole way
    EXPECT_NEAR(model->GetTransform().Forward().x, 1, 1e-4f);
    EXPECT_NEAR(model->GetTransform().Up().y, 1, 1e-4f) << "no roll";
}

TEST_F(LookAtFixture, DropsADistantTargetUnlessForced)
{
    target->GetTransform().SetPosition({-3.5f, 0, 0});
    node.Movement->horizontalVelocity = {0, 0, 1};
    node.LookAt->SetLookTarget(target, false);
    Step();
    EXPECT_FALSE(node.LookAt->hasTarget);
    EXPECT_EQ(node.LookAt->target, nullptr);

    // The same target, still 3.5 away, is kept when forced. One second at turnSpeed 8 is clamped
    // to the whole way, so a single step is enough.
    node.LookAt->SetLookTarget(target, true);
    Step(1.0f);
    EXPECT_TRUE(node.LookAt->hasTarget);
    EXPECT_NEAR(model->GetTransform().Forward().x, -1, 1e-4f) << "a forced target wins over the walk";

    // A near target far above gives a short direction once y is dropped, and no turn.
    node.LookAt->ClearTarget();
    // With the walk stopped, only the target could turn the model. Its flat offset is 0.001 long,
    // and this one-second step would swing the model round to +x if that direction were used.
    node.Movement->horizontalVelocity = Vector3(0);
    target->GetTransform().SetPosition({0.001f, 2.9f, 0});
    node.LookAt->SetLookTarget(target, false);
    Step(1.0f);
    EXPECT_NEAR(model->GetTransform().Forward().x, -1, 1e-4f);
}
