/*
 * Runs the water gun one frame at a time and checks when it shoots, what a shot costs and what the
 * attached views and sounds make of it. Each step first advances the clock with Frame and then
 * hands the node to the gun system, which works on the gun, agent, backpack and movement that
 * SetUp has put into it. Shots are not reported directly, so the tests infer them from a timer
 * falling back or from the water level. Splash point, fill view and head gauge are driven through
 * their own updates instead.
 */
#include "tests/game/world/PaintingWorldFixture.h"

#include "game/world/character/CharacterMovement.h"
#include "game/world/watergun/FillView.h"
#include "game/world/watergun/HeadGauge.h"
#include "game/world/watergun/SplashPoint.h"
#include "game/world/watergun/SprayLoopSound.h"
#include "game/world/watergun/WaterBackpack.h"
#include "game/world/watergun/WaterGun.h"
#include "game/world/watergun/WaterGunSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"

using namespace Verdalune;
using Platform::Vector3;

namespace
{
/// A gun over the ground, run by the gun system's step; both fire points look straight down.
class WaterGunTest : public WorldTest::PaintingWorld
{
protected:
    void SetUp() override
    {
        // The base comes first, since MakeAgent needs the world it sets up.
        PaintingWorld::SetUp();
        node.Agent = MakeAgent({0, 0, 0}, 1);
        Platform::SceneObject& object = node.Agent->Object();
        node.WaterGun = object.AddComponent<WaterGun>();
        node.Backpack = object.AddComponent<WaterBackpack>();
        node.Movement = object.AddComponent<CharacterMovement>();
        node.Backpack->currentCapacity = node.Backpack->maxCapacity;
        // The agent's firePoint is switched by the gun from shot to shot, so the original is kept
        // here as the static one.
        node.WaterGun->staticFirePoint = node.Agent->firePoint;
        node.WaterGun->dynamicFirePoint = world.CreateObject("Dynamic", &object);
        node.WaterGun->dynamicFirePoint->GetTransform().SetLocalEulerAngles({90, 0, 0});
        // Three units to the side, so that the two fire points hit different texels and one shot
        // does not spoil the ground for the next.
        node.WaterGun->dynamicFirePoint->GetTransform().SetLocalPosition({3, 0, 0});
    }

    /// Frames of 1/60 s; the shots fired meanwhile.
    int Run(int aFrames)
    {
        int shots = 0;
        for (int i = 0; i < aFrames; ++i)
        {
            // The timer rises until a shot takes it back, so a smaller value after the step means
            // a shot. Tests that set the delay to 0 look at the water level instead.
            const float before = node.WaterGun->timer;
            Frame();
            system.Step(node);
            shots += node.WaterGun->timer < before ? 1 : 0;
        }
        return shots;
    }

    // Opens UpdateNode to the tests, so a single node can be stepped without registering the
    // system or an entity in the engine.
    struct Probe : WaterGunSystem
    {
        void Step(WaterGunNode& aNode) { UpdateNode(aNode); }
    } system;
    WaterGunNode node;
};
} // namespace

TEST_F(WaterGunTest, FiresOnFrameBoundariesAlternatingTheFirePoints)
{
    std::vector<Platform::SceneObject*> aims;
    for (int shot = 0; shot < 4; ++shot)
    {
        // Starts at 1 because the loop condition itself runs a frame, the one with the shot
        // included.
        int frames = 1;
        while (Run(1) == 0)
            ++frames;
        // Six frames of 1/60 s are 0.1 s. The timer is looked at once per frame, so rounding can
        // push a shot to the seventh.
        EXPECT_TRUE(frames == 6 || frames == 7) << "every sixth or seventh frame, got " << frames;
        aims.push_back(node.Agent->firePoint);
    }
    EXPECT_EQ(aims[0], node.WaterGun->staticFirePoint);
    EXPECT_EQ(aims[1], node.WaterGun->dynamicFirePoint);
    EXPECT_EQ(aims[2], node.WaterGun->staticFirePoint);
    EXPECT_EQ(aims[3], node.WaterGun->dynamicFirePoint);
}

TEST_F(WaterGunTest, OnlyShotsAtPaintableGroundCostWater)
{
    node.WaterGun->dynamicFirePoint = node.WaterGun->staticFirePoint; // one spot only
    // Without a delay every frame tries a shot, so one Run(1) is one attempt.
    node.WaterGun->delay = 0;
    Run(1);
    // The tank starts at 10 and a shot that paints costs 0.1.
    EXPECT_NEAR(node.Backpack->currentCapacity, 9.9f, 1e-5f);
    // The queued texel has to reach the mask first, as it is the painted mask that makes the next
    // shot a refused one.
    painter->Draw(); // paints the texel (amount 1)
    Run(1);
    EXPECT_FALSE(node.Agent->HasPaintPoint);
    EXPECT_NEAR(node.Backpack->currentCapacity, 9.9f, 1e-5f) << "a refused shot is free";
}

TEST_F(WaterGunTest, TheTankAllowsAHundredChargedShotsThenTheGunStops)
{
    node.WaterGun->delay = 0;
    // Every shot lands on fresh ground: the agent moves one texel on per shot.
    int charged = 0;
    for (int i = 0; i < 150; ++i)
    {
        // The remainder walks along a row from x = -9.5 to about 8.94, inside the ground's edge at
        // 10, and the integer division moves to the next row after 60 shots.
        node.Agent->GetTransform().SetPosition(
            {-9.5f + 0.3125f * static_cast<float>(i % 60), 2, -9.5f + 0.3125f * static_cast<float>(i / 60)});
        const float before = node.Backpack->currentCapacity;
        Run(1);
        charged += node.Backpack->currentCapacity < before ? 1 : 0;
    }
    // 10 / 0.1 = 100, so 50 of the 150 attempts find the tank empty.
    EXPECT_EQ(charged, 100);
    EXPECT_LE(node.Backpack->currentCapacity, 0.0f);
    // Repeated float subtraction may end slightly below zero, but by less than the cost of one
    // shot.
    EXPECT_GT(node.Backpack->currentCapacity, -0.1f);
}

TEST_F(WaterGunTest, AHeldGunNeitherShootsNorSpendsWaterAndFiresOnRelease)
{
    node.WaterGun->holdFire = true;
    // At one shot per six or seven frames, 120 frames would otherwise bring at least 17 shots.
    EXPECT_EQ(Run(120), 0);
    EXPECT_FLOAT_EQ(node.Backpack->currentCapacity, node.Backpack->maxCapacity);
    EXPECT_EQ(painter->PendingCount(), 0u);
    node.WaterGun->holdFire = false;
    EXPECT_EQ(Run(7), 1) << "the first shot comes one delay after the release";
    EXPECT_LT(node.Backpack->currentCapacity, node.Backpack->maxCapacity);
}

TEST_F(WaterGunTest, TheContainerTurnsEvenWithAnEmptyTank)
{
    node.WaterGun->firePointContainer = world.CreateObject("Container", &node.Agent->Object());
    node.WaterGun->rotateSpeed = 90;
    node.Backpack->currentCapacity = 0;
    Run(30);
    // 30 frames are half a second, and 90 degrees per second make 45 of it.
    EXPECT_NEAR(node.WaterGun->firePointContainer->GetTransform().LocalEulerAngles().y, 45, 0.01f);
    EXPECT_EQ(painter->PendingCount(), 0u);
}

TEST_F(WaterGunTest, SplashesComeFasterWhileWalking)
{
    const auto count = [&](float aSpeed)
    {
        node.Movement->currentSpeed = aSpeed;
        // Both counts start from a fresh timer, so the second does not inherit what the first left
        // over.
        node.WaterGun->waterVfxTimer = 0;
        int resets = 0;
        for (int i = 0; i < 120; ++i)
        {
            // The same trick as in Run, here on the splash timer: a drop means a splash. With a
            // restart from zero each time, 120 / 13 gives 9 and 120 / 7 gives 17 whole intervals.
            const float before = node.WaterGun->waterVfxTimer;
            Frame();
            system.Step(node);
            resets += node.WaterGun->waterVfxTimer < before ? 1 : 0;
        }
        return resets;
    };
    EXPECT_EQ(count(0.0f), 9);  // a splash on the 13th frame past 0.2 s, over two seconds
    EXPECT_EQ(count(2.0f), 17); // on the 7th frame past 0.1 s
}

TEST_F(WaterGunTest, TheSplashPointSlidesWithSpeed)
{
    auto* follower = node.Agent->Object().AddComponent<SplashPoint>();
    follower->movement = node.Movement;
    follower->targetPoint = world.CreateObject("Target", &node.Agent->Object());
    follower->fromPosition = {0, 0, 1};
    follower->toPosition = {0, 0, 3};
    follower->followSpeed = 4;
    // The goal moves from z = 1 to z = 3 as speed goes from 0 to 3: 1.5 gives 2, and 9 is clamped
    // to 3.
    for (float speed : {0.0f, 1.5f, 3.0f, 9.0f})
    {
        node.Movement->currentSpeed = speed;
        // followSpeed 4 times 0.25 s is 1. A shorter frame would stop part of the way and make
        // each result depend on the previous speed.
        Frame(0.25f); // k = 1: straight to the goal
        follower->Update();
        EXPECT_NEAR(follower->targetPoint->GetTransform().LocalPosition().z,
                    1 + 2 * std::min(speed / 3, 1.0f), 1e-5f);
    }
}

TEST_F(WaterGunTest, TheFillViewClampsAndEases)
{
    auto* view = world.CreateObject("Fill")->AddComponent<FillView>();
    // With false the value is taken at once, clamped from 1.5 to 1; with true it is only a goal
    // that Update approaches.
    view->SetValue(1.5f, false);
    EXPECT_FLOAT_EQ(view->CurrentValue(), 1);
    view->SetValue(0.5f, true);
    Frame(1.0f / 16.0f); // half of the way per frame
    view->Update();
    EXPECT_FLOAT_EQ(view->CurrentValue(), 0.75f);
    // No new Frame is needed, as each Update uses the same time step and halves what is left of
    // the gap: 0.25 shrinks to almost nothing after 30 rounds.
    for (int i = 0; i < 30; ++i)
        view->Update();
    EXPECT_NEAR(view->CurrentValue(), 0.5f, 1e-4f);
}

TEST_F(WaterGunTest, TheHeadGaugeBuildsItsBarUnderTheUiRootAndTakesItAlong)
{
    Platform::SceneObject* uiRoot = world.CreateObject("UI Root");
    // The root has to exist before Start, which builds the bar and hangs it there.
    uiRoot->AddComponent<Platform::UiRoot>();
    AddMainCamera()->GetTransform().SetPosition({0, 5, -10});

    Platform::SceneObject& hero = node.Agent->Object();
    auto* view = hero.AddComponent<FillView>();
    auto* gauge = hero.AddComponent<HeadGauge>();
    gauge->fillView = view;
    gauge->anchor = world.CreateObject("Anchor", &hero);
    world.Update(); // Start
    ASSERT_NE(gauge->Bar(), nullptr);
    EXPECT_EQ(gauge->Bar()->Parent(), uiRoot);
    ASSERT_NE(view->sprFill, nullptr);

    view->SetValue(0.6f, false);
    world.Update();
    world.LateUpdate();
    EXPECT_FLOAT_EQ(view->sprFill->fillAmount, 0.6f);

    // The bar is a child of the UI root and not of the hero, so the hierarchy alone would leave it
    // behind. The node's pointers are dead from here on, so the gun must not be stepped again.
    world.Destroy(hero);
    world.FlushDestroyed();
    EXPECT_EQ(uiRoot->ChildCount(), 0u) << "the bar goes with its character";
}

TEST_F(WaterGunTest, TheSprayHissesSofterOnWetGroundAndStopsWithTheTank)
{
    std::string error;
    const auto hiss =
        Platform::AudioClip::FromSamples(std::vector<std::int16_t>(4410, 1000), 1, 44100, error);
    ASSERT_NE(hiss, nullptr) << error;
    auto* source = node.Agent->Object().AddComponent<Platform::AudioSource>();
    source->clip = hiss.get();
    source->loop = true;
    auto* loop = node.Agent->Object().AddComponent<SprayLoopSound>();
    loop->source = source;
    node.WaterGun->dynamicFirePoint = node.WaterGun->staticFirePoint; // one spot only
    node.WaterGun->delay = 0;

    Run(1);
    ASSERT_TRUE(node.Agent->HasPaintPoint);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->volume, loop->dryVolume) << "it starts at the level of dry ground";

    painter->Draw(); // the spot is wet now: the next shots paint nothing
    // Six frames are 0.1 s, long enough to see the volume move and too short for it to arrive; the
    // 60 frames below take it all the way.
    Run(6);
    EXPECT_FALSE(node.Agent->HasPaintPoint);
    EXPECT_LT(source->volume, loop->dryVolume);
    EXPECT_GT(source->volume, loop->wetVolume) << "the change is a swell, not a jump";
    Run(60);
    EXPECT_FLOAT_EQ(source->volume, loop->wetVolume);
    // Refused shots soften the sound but do not end it; the empty tank does that.
    EXPECT_TRUE(source->IsPlaying());

    node.Backpack->currentCapacity = 0;
    Run(1);
    EXPECT_FALSE(source->IsPlaying()) << "an empty tank sprays nothing";
}
