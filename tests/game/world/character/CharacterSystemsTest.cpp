/*
 * Runs the input, control, movement and animation systems together on one entity in the engine. An
 * axis override stands in for the keyboard, and one Step has to carry it through the entity's
 * components up to the animator's parameters and the object's position. The tests then break the
 * chain at one link, by a held stick, an inactive control or a disabled controller, and check what
 * the later links still do.
 */
#include "tests/game/world/WorldTestFixture.h"

#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "game/world/character/CharacterAnimation.h"
#include "game/world/character/CharacterAnimationSystem.h"
#include "game/world/character/CharacterAnimator.h"
#include "game/world/character/CharacterControl.h"
#include "game/world/character/CharacterMovement.h"
#include "game/world/character/CharacterMovementSystem.h"
#include "game/world/character/CharacterUserControlSystem.h"
#include "game/world/character/KeyboardInput.h"
#include "game/world/character/UserInput.h"
#include "game/world/character/UserInputSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Verdalune;
using Platform::Vector3;

namespace
{
/// A walking entity in the engine with the input, control, movement and animation systems, seen
/// by a camera yawed 90 degrees.
class CharacterSystems : public WorldTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The yaw of 90 turns "up" into +x, so a walk along x proves that the camera was used. The
        // pitch of 30 must not shorten it.
        AddMainCamera()->GetTransform().SetEulerAngles({30, 90, 0});

        auto hero = Detached("Hero");
        hero->AddComponent<Korvane::KorEntity>();
        input = hero->AddComponent<UserInput>();
        hero->AddComponent<KeyboardInput>();
        control = hero->AddComponent<CharacterControl>();
        movement = hero->AddComponent<CharacterMovement>();
        movement->speed = 10;
        controller = hero->AddComponent<Platform::CharacterController>();
        animator = hero->AddComponent<CharacterAnimator>();
        hero->AddComponent<CharacterAnimation>()->targetAnimator = animator;
        object = Live(std::move(hero));
        Korvane::KorEngine::AddEntity(*object->GetComponent<Korvane::KorEntity>());
        Korvane::KorEngine::Add<UserInputSystem>(100);
        Korvane::KorEngine::Add<CharacterUserControlSystem>(99);
        Korvane::KorEngine::Add<CharacterMovementSystem>(98);
        Korvane::KorEngine::Add<CharacterAnimationSystem>(96);
    }

    void TearDown() override
    {
        ResetStaticServices(); // the engine's systems go before the world whose objects they hold
    }

    void Step()
    {
        // The frame comes first, because the systems read its delta time when they execute.
        Frame();
        Korvane::KorEngine::Execute();
    }

    // Built on the base fixture's world, and as a member of the derived class destroyed before the
    // base is.
    Platform::PhysicsWorld physics{world};
    Platform::SceneObject* object = nullptr;
    UserInput* input = nullptr;
    CharacterControl* control = nullptr;
    CharacterMovement* movement = nullptr;
    Platform::CharacterController* controller = nullptr;
    CharacterAnimator* animator = nullptr;
};
} // namespace

TEST_F(CharacterSystems, KeyboardUpWalksAlongTheCamerasYaw)
{
    Platform::Input::SetAxisOverride("Vertical", 1);
    Step();
    EXPECT_FLOAT_EQ(input->rawVertical, 1);
    EXPECT_NEAR(input->horizontal, 1, 1e-5f);
    EXPECT_NEAR(input->vertical, 0, 1e-5f);
    EXPECT_TRUE(control->isMoving);
    // The raw (0, 1) has become (1, 0), and speed 10 gives 10 / sqrt(26), about 1.961. The
    // animator gets 1.5 + 3.5 × 0.196, about 2.186, and a frame of 1/60 s moves the object about
    // 0.033.
    EXPECT_NEAR(movement->horizontalVelocity.x, 10 / std::sqrt(26.0f), 1e-4f);
    EXPECT_NEAR(movement->currentSpeed, 1.961f, 1e-3f);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    EXPECT_NEAR(animator->GetFloat("MoveSpeed"), 2.186f, 1e-3f);
    EXPECT_GT(object->GetTransform().Position().x, 0.02f);
}

TEST_F(CharacterSystems, AHeldStickBlocksTheKeyboardAndAnInactiveControlRests)
{
    Platform::Input::SetAxisOverride("Horizontal", 1);
    input->isTouching = true; // as the touch step leaves it while the stick is held
    Step();
    EXPECT_FLOAT_EQ(input->rawHorizontal, 0);

    input->isTouching = false;
    control->isActive = false;
    Step();
    // An inactive control stops the chain after the input: the raw axis is still read, but nothing
    // reaches the control. The animation system runs all the same and writes its resting values.
    EXPECT_FLOAT_EQ(input->rawHorizontal, 1);
    EXPECT_FALSE(control->isMoving);
    EXPECT_FLOAT_EQ(control->horizontal, 0);
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 1.5f);
}

TEST_F(CharacterSystems, ADisabledControllerKeepsTheLastVelocity)
{
    Platform::Input::SetAxisOverride("Vertical", 1);
    Step();
    const Vector3 velocity = movement->horizontalVelocity;
    const Vector3 position = object->GetTransform().Position();
    controller->SetEnabled(false);
    // Releasing the key makes the check meaningful: had the movement system handled this entity,
    // the zero command would have cleared the horizontal velocity. Exact equality holds because
    // nothing is written.
    Platform::Input::SetAxisOverride("Vertical", 0);
    Step();
    EXPECT_EQ(movement->horizontalVelocity, velocity);
    EXPECT_EQ(object->GetTransform().Position(), position);
}
