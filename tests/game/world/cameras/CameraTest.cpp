/*
 * Tests the virtual camera rig, the camera shaker and the component that claims the camera for its
 * object. The rig tests drive the brain by hand through Step() with chosen times, so positions and
 * blends can be worked out exactly. The shake tests run whole frames instead: clock, Update, then
 * LateUpdate. Both fixtures set up the main camera first, since the brain and the shaker work on
 * it.
 */
#include "tests/game/world/WorldTestFixture.h"

#include "framework/inject/KorInject.h"
#include "framework/inject/KorInjectContainer.h"
#include "game/world/cameras/CameraTarget.h"
#include "game/world/cameras/ICameraService.h"
#include "game/world/cameras/KorCameraShake.h"
#include "game/world/cameras/VirtualCamera.h"
#include "game/world/cameras/VirtualCameraBrain.h"
#include "game/world/cameras/VirtualCameraService.h"
#include "platform/render/Camera.h"

using namespace Verdalune;
using Platform::Vector3;

namespace
{
/// A real camera, a brain with two virtual cameras ("Near" and "Far") and a target.
class CameraFixture : public WorldTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        camera = AddMainCamera();
        target = world.CreateObject("Target");

        // The rig is completed while detached, so the brain has its start camera and both children
        // when it goes live.
        auto rig = Detached("Rig");
        near = AddCamera(*rig, "Near", {0, 5, -5}, 40);
        far = AddCamera(*rig, "Far", {0, 10, -10}, 60);
        brain = rig->AddComponent<VirtualCameraBrain>();
        brain->mainCamera = camera;
        brain->startCamera = near;
        brain->moveAndRotateTogether = true;
        service = rig->AddComponent<VirtualCameraService>();
        service->cameraBrain = brain;
        Live(std::move(rig));
    }

    // The rig takes ownership of the child; the returned pointer just refers to it. A follow speed
    // of 4 is what the tests' numbers rest on: the fraction moved in a step is 4 × time, at most
    // 1.
    VirtualCamera* AddCamera(Platform::SceneObject& aRig, const char* aName, const Vector3& aOffset,
                             float aFov)
    {
        auto child = Detached(aName);
        auto* virtualCamera = child->AddComponent<VirtualCamera>();
        virtualCamera->offset = aOffset;
        virtualCamera->fov = aFov;
        virtualCamera->followSpeed = 4;
        aRig.AddChild(std::move(child));
        return virtualCamera;
    }

    Platform::Camera* camera = nullptr;
    Platform::SceneObject* target = nullptr;
    VirtualCamera* near = nullptr;
    VirtualCamera* far = nullptr;
    VirtualCameraBrain* brain = nullptr;
    VirtualCameraService* service = nullptr;
};
} // namespace

TEST_F(CameraFixture, StartsOnTheStartCameraAndFollowsWithACappedFraction)
{
    EXPECT_EQ(brain->activeCamera, near);
    ASSERT_EQ(brain->cameras.size(), 2u);
    service->ChangeTargetToAll(target);
    brain->Step(0.125f); // k = 4 × 0.125 = 0.5
    // The camera starts at height 0 and its goal is the target's 0 plus the offset's 5, so half
    // the way is 2.5.
    EXPECT_NEAR(camera->GetTransform().Position().y, 2.5f, 1e-5f);
    brain->Step(1.0f); // 4 × 1 is capped at 1: the camera snaps to its goal
    EXPECT_NEAR(camera->GetTransform().Position().y, 5.0f, 1e-5f);
    // From (0, 5, -5) the direction to the origin is (0, -5, 5) / √50, whose y is -0.7071.
    EXPECT_NEAR(camera->GetTransform().Forward().y, -std::sqrt(0.5f), 1e-4f) << "looks at the target";
}

TEST_F(CameraFixture, ChangingCameraBlendsTheFieldOfView)
{
    service->ChangeTargetToAll(target);
    service->ChangeCamera("Near"); // the active one: nothing
    // An unknown name leaves the active camera in place and starts no blend.
    service->ChangeCamera("Nowhere");
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(service->GetVirtualCameraFov(), 40);

    service->ChangeCamera("Far");
    EXPECT_TRUE(brain->IsBlending());
    // The view goes from 40 to 60 degrees in one second, so five steps of 0.1 s reach 50.
    for (int i = 0; i < 5; ++i)
        brain->Step(0.1f);
    EXPECT_NEAR(camera->fieldOfView, 50, 1e-3f) << "halfway after half the blend time (linear curve)";
    // Six steps bring the total to 1.1 s, one more than needed, so rounding in the sum of tenths
    // cannot leave the blend just short of its end.
    for (int i = 0; i < 6; ++i)
        brain->Step(0.1f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FLOAT_EQ(service->GetCurrentFov(), 60);
}

TEST_F(CameraFixture, PositionFirstKeepsTheRotationUntilThePositionBlendEnds)
{
    brain->moveAndRotateTogether = false;
    service->ChangeTargetToAll(target);
    brain->Step(1.0f);
    const Platform::Quaternion before = camera->GetTransform().Rotation();
    bool completed = false;
    brain->OnBlendingCompete([&] { completed = true; });
    // The move takes the target off the camera's line of sight, so a rotation that stays the same
    // shows that turning is waiting.
    target->GetTransform().SetPosition({6, 0, 0});
    brain->ChangeCamera("Far");
    // 0.9 s, still inside the one-second position blend.
    for (int i = 0; i < 9; ++i)
        brain->Step(0.1f);
    EXPECT_NEAR(Platform::Math::Angle(before, camera->GetTransform().Rotation()), 0, 1e-3f);
    EXPECT_FALSE(brain->IsRotationBlending());
    // At 2.1 s in total the rotation blend that follows the position blend is over too, and the
    // callback has run.
    for (int i = 0; i < 12; ++i)
        brain->Step(0.1f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraFixture, WithoutATargetTheCameraStaysButTheBlendCompletes)
{
    camera->GetTransform().SetPosition({1, 2, 3});
    brain->ChangeCamera("Far");
    for (int i = 0; i < 11; ++i)
        brain->Step(0.1f);
    // Compared exactly: with no target the brain leaves the position alone, while the blend's
    // clock runs on to its end.
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraFixture, ADestroyedTargetReadsAsNoneMidBlend)
{
    // A level unload destroys the player while both the previous and the active camera follow it.
    service->ChangeTargetToAll(target);
    brain->Step(1.0f);
    brain->ChangeCamera("Far");
    brain->Step(0.1f);
    const Vector3 before = camera->GetTransform().Position();
    world.Destroy(*target);
    // Destroy() is deferred, so the flush is needed before the object is really gone and the
    // cameras' targets read as null.
    world.FlushDestroyed();
    EXPECT_EQ(near->target, nullptr);
    EXPECT_EQ(far->target, nullptr);
    for (int i = 0; i < 4; ++i)
        brain->Step(0.1f);
    EXPECT_EQ(camera->GetTransform().Position(), before);

    Platform::SceneObject* next = world.CreateObject("NextPlayer");
    next->GetTransform().SetPosition({0, 0, 20});
    service->ChangeTargetToAll(next);
    // One second ends the blend and caps the follow fraction at 1, so the camera lands on Far's
    // goal: z = 20 - 10 = 10.
    brain->Step(1.0f);
    EXPECT_GT(camera->GetTransform().Position().z, 9.0f) << "follows the new target";
}

namespace
{
// A main camera with a shaker on the same object and one preset. The shaker finds the camera by
// itself; nothing here adds it to the list.
class ShakeFixture : public WorldTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        camera = AddMainCamera();
        shaker = camera->Object().AddComponent<KorCameraShake>();
        // The shaker stores a raw pointer, so the fixture owns the preset. Tests ask for it as
        // "spike_hit", without the folder.
        preset = std::make_shared<KorCameraShakePreset>();
        preset->name = "Cameras/spike_hit";
        shaker->presets.push_back(preset.get());
    }

    /// Frames of 1/60 s until the shake ends; the count of frames it took.
    int FramesUntilRest(int aLimit = 600)
    {
        int frames = 0;
        // The limit of 600 frames, ten seconds, turns a shake that never ends into a failed count
        // instead of a hang. The result is 0 if nothing is shaking.
        while (shaker->IsShaking() && frames < aLimit)
        {
            Frame();
            world.Update();
            world.LateUpdate();
            ++frames;
        }
        return frames;
    }

    Platform::Camera* camera = nullptr;
    KorCameraShake* shaker = nullptr;
    std::shared_ptr<KorCameraShakePreset> preset;
};
} // namespace

TEST_F(ShakeFixture, TwoShakesAtSpeed50LastAQuarterSecond)
{
    EXPECT_EQ(KorCameraShake::Current(), shaker);
    ASSERT_EQ(shaker->cameras.size(), 1u);
    shaker->Shake("spike_hit");
    EXPECT_TRUE(shaker->IsShaking());
    // One cycle takes 2π / 50 = 0.126 s, or 7.5 frames, so it ends on the eighth; two cycles come
    // to about 16 frames, and the bounds leave a little room.
    const int frames = FramesUntilRest();
    // 2 × 2π / 50 = 0.251 s; each cycle ends on the first frame past 2π.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);
    EXPECT_FALSE(shaker->IsShaking());
    // With the shake over, the view matrix is again exactly the inverse of the transform, with no
    // offset left in it.
    EXPECT_EQ(camera->WorldToCameraMatrix(), glm::inverse(camera->GetTransform().LocalToWorld()));
}

TEST_F(ShakeFixture, OverlappingShakesAverageAndEndTogether)
{
    std::vector<Vector3> offsets;
    shaker->EventShakeOffset.Add([&](const Vector3& aOffset, const Platform::Quaternion&)
                                 { offsets.push_back(aOffset); });
    int ended = 0;
    shaker->EventEndShaking.Add([&](KorCameraShake&) { ++ended; });
    // Shake() raises the offset event at once, before a frame has run, so the two calls leave two
    // entries.
    shaker->Shake();
    shaker->Shake();
    EXPECT_EQ(shaker->RunningShakes(camera), 2);
    // Both started from one seed at one time, so the mean equals either one's offset.
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_NEAR(glm::length(offsets[1]), glm::length(offsets[0]), 1e-5f);
    FramesUntilRest();
    // The end event belongs to the whole shaking period, not to each shake, so two overlapping
    // shakes raise it once.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shaker->RunningShakes(camera), 0);
}

TEST_F(ShakeFixture, AnUnknownPresetIsReportedAndShakesNothing)
{
    // No other preset steps in for an unknown name, although one is loaded.
    shaker->Shake("nothing_like_it");
    EXPECT_FALSE(shaker->IsShaking());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Can't find `nothing_like_it` preset!"), std::string::npos);
}

namespace
{
/// Records what a camera target asks of the camera service.
struct ServiceProbe : ICameraService
{
    // Kept in call order, so a test can also check that the camera is activated before the target
    // is set.
    std::vector<std::string> calls;
    Platform::SceneObject* target = nullptr;
    void ChangeTarget(std::string_view aName, Platform::SceneObject*) override
    {
        calls.push_back("target " + std::string(aName));
    }
    void ChangeTargetToAll(Platform::SceneObject* aTarget) override
    {
        calls.emplace_back("all");
        target = aTarget;
    }
    void ChangeCamera(std::string_view aName) override { calls.push_back("camera " + std::string(aName)); }
    float GetCurrentFov() override { return 0; }
    float GetVirtualCameraFov() override { return -1; }
    void SetFov(float) override {}
};
} // namespace

TEST_F(CameraFixture, ACameraTargetActivatesTheInGameCameraAndBecomesEveryonesTarget)
{
    ServiceProbe probe;
    Korvane::KorInjectContainer container;
    container.RegisterSingleton<ICameraService>(&probe);
    Korvane::KorInject::SetInjector(&container);
    Platform::SceneObject* hero = world.CreateObject("Hero");
    hero->AddComponent<CameraTarget>();
    world.Update();
    // The injector holds a pointer to the local container and must drop it before the test
    // returns. Clearing it here also sets up the second half.
    Korvane::KorInject::SetInjector(nullptr);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"camera InGame", "all"}));
    EXPECT_EQ(probe.target, hero);

    // Without an injector the target reports it and asks nothing.
    problems.clear();
    world.CreateObject("Lost")->AddComponent<CameraTarget>();
    world.Update();
    // One report, from Lost alone: Hero made its request in the earlier Update and does not repeat
    // it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'Lost' cannot get the camera service"), std::string::npos);
}

TEST_F(ShakeFixture, ATimedCancelEasesBackAndAMovedCameraReturnsToRest)
{
    // This type moves the object's transform, so the test can read the shake from its local
    // position.
    shaker->shakeType = ShakeType::LocalPosition;
    // Twenty cycles last far longer than the cancel, so the frames counted below measure the
    // cancel and not the shake's own end.
    shaker->numShakes = 20;
    shaker->Shake();
    for (int i = 0; i < 3; ++i)
    {
        Frame();
        world.Update();
        world.LateUpdate();
    }
    EXPECT_GT(glm::length(camera->GetTransform().LocalPosition()), 0.0f);
    shaker->CancelShake(0.1f);
    EXPECT_TRUE(shaker->IsCancelling());
    const int frames = FramesUntilRest();
    // 0.1 s at 60 frames a second is 6 frames, with one either way for rounding.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_FALSE(shaker->IsCancelling());
    // The rest position is restored exactly, so repeated shakes do not make the camera drift.
    EXPECT_EQ(camera->GetTransform().LocalPosition(), Vector3(0));
}

TEST_F(ShakeFixture, AShakeStartedDuringATimedCancelWaitsForItAndThenRunsToTheEnd)
{
    const auto step = [this]
    {
        Frame();
        world.Update();
        world.LateUpdate();
    };
    shaker->numShakes = 20;
    shaker->Shake();
    step();
    // A timed cancel drops the running shakes at once, while IsCancelling() stays true until the
    // view has eased back.
    shaker->CancelShake(0.1f);
    EXPECT_EQ(shaker->RunningShakes(camera), 0) << "the cancel stopped every shake";
    shaker->Shake(); // waits for the cancel
    step();
    EXPECT_EQ(shaker->RunningShakes(camera), 0);
    // The cancel needs about 6 frames and one has passed, so 8 more are enough; the bound keeps a
    // cancel that never ends from hanging the test.
    for (int i = 0; i < 8 && shaker->IsCancelling(); ++i)
        step();
    EXPECT_FALSE(shaker->IsCancelling());
    step(); // now the waiting shake starts
    EXPECT_EQ(shaker->RunningShakes(camera), 1);
    EXPECT_TRUE(shaker->IsShaking());
    // Far more than the 6 frames of the cancel, so the waiting shake ran its own cycles and was
    // not cut short by it.
    EXPECT_GT(FramesUntilRest(), 30);
    EXPECT_EQ(shaker->RunningShakes(camera), 0);
    EXPECT_EQ(camera->WorldToCameraMatrix(), glm::inverse(camera->GetTransform().LocalToWorld()));
}
