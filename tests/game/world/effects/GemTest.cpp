/*
 * Checks a gem's idle motion and what happens when it is picked up. The rotator is driven by
 * stepping the menu fixture, and its pose is compared with cosine curves of its own clock. The
 * trigger is called directly with a collider, so no physics step is needed, both with and without
 * a label controller.
 */
#include "tests/game/ui/MenuFixture.h"

#include "game/ui/flyinglabels/FlyingLabel.h"
#include "game/ui/flyinglabels/FlyingLabelsController.h"
#include "game/world/effects/GemRotator.h"
#include "game/world/effects/GemTrigger.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

#include <cmath>

using namespace Verdalune;

namespace
{
using GemTest = MenuTesting::MenuFixture;
} // namespace

TEST_F(GemTest, RotatorSwaysAboutItsOffsetsKeepingTheOtherAxes)
{
    // The rotator starts its clock at a random time, and the seed makes that start repeatable.
    Platform::Random::Seed(5);
    Platform::SceneObject* gem = world.CreateObject("Gem");
    gem->GetTransform().SetLocalPosition({2, 0, 3});
    gem->GetTransform().SetLocalEulerAngles({10, 0, 0});
    auto* rotator = gem->AddComponent<GemRotator>();
    // Both vectors hold rate, amplitude and offset in x, y and z. The height is 1 + 0.5 × cos(2t),
    // between 0.5 and 1.5, and the yaw 90 + 30 × cos(t), between 60 and 120 degrees.
    rotator->levitation = {2, 0.5f, 1};
    rotator->rotation = {1, 30, 90};
    EXPECT_GE(rotator->Time(), 0);
    EXPECT_LT(rotator->Time(), 5.5f);
    Step(0.1f);
    // Read after the step, because the pose was computed from the advanced clock.
    const float t = rotator->Time();
    const Platform::Vector3 position = gem->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(position.x, 2);
    EXPECT_FLOAT_EQ(position.z, 3);
    EXPECT_NEAR(position.y, 1 + 0.5f * std::cos(t * 2), 1e-5f);
    const Platform::Vector3 euler = gem->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 10, 1e-3f);
    EXPECT_NEAR(euler.y, 90 + 30 * std::cos(t), 1e-3f);
}

TEST_F(GemTest, TriggerShowsACoinLabelWhereThePickerIsAndDisappears)
{
    Platform::SceneObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 10, -10});
    cameraObject->AddComponent<Platform::Camera>();
    auto* labels = menu->Create<FlyingLabelsController>();

    Platform::SceneObject* gem = world.CreateObject("Gem");
    auto* trigger = gem->AddComponent<GemTrigger>();
    Platform::SceneObject* player = world.CreateObject("Player");
    player->GetTransform().SetPosition({1, 0.5f, 2});
    auto* collider = player->AddComponent<Platform::SphereCollider>();
    trigger->OnTriggerEnter(*collider);

    EXPECT_FALSE(gem->ActiveSelf());
    EXPECT_EQ(labels->LabelsInUse(), 1);
    const FlyingLabel* shown = nullptr;
    for (const FlyingLabel* label : labels->Pool())
        if (label->IsVisible())
            shown = label;
    // Exactly one label is in use, so the loop can't have picked between several.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->kind, "Coin");
    EXPECT_EQ(shown->Value(), 1);
    // The picker stands at z = 2 and the gem was never positioned, so this tells the two places
    // apart.
    EXPECT_FLOAT_EQ(shown->WorldPosition().z, 2);
}

TEST_F(GemTest, TriggerWithoutTheLabelsStillDisappears)
{
    Platform::SceneObject* gem = world.CreateObject("Gem");
    auto* trigger = gem->AddComponent<GemTrigger>();
    auto* collider = world.CreateObject("Player")->AddComponent<Platform::SphereCollider>();
    trigger->OnTriggerEnter(*collider);
    // The gem has to go even when there is no controller to show a label.
    EXPECT_FALSE(gem->ActiveSelf());
}
