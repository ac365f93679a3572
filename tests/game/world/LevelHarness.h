/*
 * The constructor builds the camera, fills the pools, adds the systems and loads the level, in
 * that order; each Frame() then moves the whole set on by 1/60 s. Tests steer through script and
 * read the results from the public pointers. Engine, pools, injector and input are reached through
 * static calls, so the destructor has to undo what the constructor registered there.
 */
#pragma once
// Runs the first level headless: the level scene, the camera rig, the effect pools and the world
// systems at their gameplay priorities, stepped frame by frame as the game's loop steps them.

#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"
#include "common/StaticServices.h"
#include "framework/core/KorEngine.h"
#include "framework/inject/KorInject.h"
#include "framework/inject/KorInjectContainer.h"
#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolPreset.h"
#include "game/world/cameras/ICameraService.h"
#include "game/world/cameras/KorCameraShake.h"
#include "game/world/cameras/VirtualCameraService.h"
#include "game/world/character/CharacterAnimationSystem.h"
#include "game/world/character/CharacterLookAtSystem.h"
#include "game/world/character/CharacterMovementSystem.h"
#include "game/world/character/CharacterUserControlSystem.h"
#include "game/world/character/UserInputSystem.h"
#include "game/world/effects/InstantEffectSystem.h"
#include "game/world/effects/InstantSoundSystem.h"
#include "game/world/painting/GroundPainter.h"
#include "game/world/painting/GroundPainterSystem.h"
#include "game/world/watergun/WaterGunSystem.h"
#include "platform/assets/Assets.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/EngineLog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace WorldTest
{
class LevelHarness
{
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    LevelHarness()
    {
        // A fixed seed makes the random draws the same on each run, so the thresholds in the tests
        // stay repeatable.
        Platform::Random::Seed(11);

        // The start-up scene's part: the camera, its shaker and the camera rig.
        Platform::SceneObject* cameraObject = world.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 10, -14});
        camera = cameraObject->AddComponent<Platform::Camera>();
        camera->backgroundColor = Platform::Color(0.66f, 0.83f, 0.94f, 1);
        camera->fieldOfView = 50;
        camera->fogStart = 20;
        camera->fogEnd = 40;
        shaker = cameraObject->AddComponent<Verdalune::KorCameraShake>();
        shaker->presets.push_back(
            Platform::Assets::Load<Verdalune::KorCameraShakePreset>("Cameras/spike_hit"));
        // If the rig template does not load, cameraService stays null and is registered as null.
        if (const Platform::SceneObject* rig = Platform::Assets::LoadTemplate("Cameras/CameraRig"))
            cameraService = world.Instantiate(*rig)->GetComponent<Verdalune::VirtualCameraService>();
        _container.RegisterSingleton<Verdalune::ICameraService>(cameraService);
        // The injector has to be set before the first Frame(): a CameraTarget asks it for the
        // camera service during the world's Update and, without one, can just report a problem.
        Korvane::KorInject::SetInjector(&_container);

        // The level's coins and a share of its grass, as the launch's pools would hold them.
        for (const char* preset : {"Pools/grass_pool", "Pools/effects_pool"})
            if (const auto* items = Platform::Assets::Load<Korvane::KorPoolPreset>(preset))
                for (Korvane::KorPoolPreset::Item item : items->items)
                    if (item.templateObject != nullptr &&
                        std::string(item.templateObject->Name()).rfind("eff_", 0) != 0)
                    {
                        // The loop variable is a copy of the preset's item, so the cap leaves the
                        // loaded asset as it was. A pool of 200 starts with 64 objects, one of 10
                        // keeps its 10.
                        item.initialSize = std::min(item.initialSize, 64);
                        Korvane::KorPool::Add(item);
                    }
        // The loop above skips templates whose names start with "eff_", so these three are not
        // added twice. Each starts with eight objects and may grow when they are all in use.
        for (const char* effect : {"Effects/eff_splash", "Effects/eff_star_explosion", "Effects/eff_pickup"})
        {
            Korvane::KorPoolPreset::Item item;
            item.templateObject = Platform::Assets::LoadTemplate(effect);
            item.initialSize = 8;
            item.isGrow = true;
            Korvane::KorPool::Add(item);
        }

        // Higher priorities run first, whatever the order of these calls: input at 100, then
        // control, movement, look-at, animation and painting, down to the water gun at 94. The
        // sound and effect systems at 0 come after them all. Changing a number changes which
        // systems see this frame's results and which see the last frame's.
        Korvane::KorEngine::Add<Verdalune::InstantSoundSystem>(0);
        Korvane::KorEngine::Add<Verdalune::InstantEffectSystem>(0);
        Korvane::KorEngine::Add<Verdalune::UserInputSystem>(100);
        Korvane::KorEngine::Add<Verdalune::CharacterUserControlSystem>(99);
        Korvane::KorEngine::Add<Verdalune::CharacterMovementSystem>(98);
        Korvane::KorEngine::Add<Verdalune::CharacterLookAtSystem>(97);
        Korvane::KorEngine::Add<Verdalune::CharacterAnimationSystem>(96);
        Korvane::KorEngine::Add<Verdalune::GroundPainterSystem>(95);
        Korvane::KorEngine::Add<Verdalune::WaterGunSystem>(94);

        // The pools and systems are in place before the scene loads, and its entities join the
        // engine when the load has succeeded.
        level = Platform::SceneManager::LoadScene("Level01", world);
        if (level != nullptr)
            Korvane::KorEngine::AddEntitiesFromHierarchy("Stage");
        if (Platform::SceneObject* ground = world.Find("Ground"))
            painter = ground->GetComponent<Verdalune::GroundPainter>();
        player = world.Find("Player");
        Platform::Input::AttachSource(script);
    }

    // This body runs before the members are destroyed, so script and _container still exist while
    // the static services let go of them.
    ~LevelHarness()
    {
        Platform::Input::DetachSource(script);
        Korvane::KorInject::SetInjector(nullptr);
        ResetStaticServices(); // the engine's systems go before the world whose objects they hold
    }

    /// One frame in the order of the game's loop: input, fixed steps with physics, Update with the
    /// engine's systems, LateUpdate (camera brain, shaker), deferred destruction.
    void Frame()
    {
        // The clock moves first, so that everything later in the frame reads the new delta time.
        Platform::Time::BeginFrame(FrameTime);
        Platform::Input::BeginFrame(FrameTime);
        _fixedDebt += FrameTime;
        // Fixed steps run when enough frame time has piled up, and the rest carries over. With a
        // step of 0.02 s, for example, the first frame (0.0167) runs none; the second (0.0333)
        // runs one and keeps 0.0133.
        while (_fixedDebt >= Platform::Time::FixedDeltaTime())
        {
            _fixedDebt -= Platform::Time::FixedDeltaTime();
            Platform::Time::BeginFixedStep();
            // FixedUpdate comes before the physics step, so what it moves counts in that same
            // step.
            world.FixedUpdate();
            physics.Step(Platform::Time::FixedDeltaTime());
            Platform::Time::EndFixedStep();
        }
        world.Update();
        Korvane::KorEngine::Execute();
        world.LateUpdate();
        // Destruction is held back to the end of the frame, so objects destroyed during it do not
        // vanish under the code still walking them.
        world.FlushDestroyed();
    }

    StaticServicesGuard services; // first: resets before the world exists and after it is gone
    ScopedAssetRoot assets = ScopedAssetRoot::GameAssets();
    LogCapture problems{LogCapture::Keep::Problems};
    Platform::World world;
    // Built from world, so it must be declared after it; members are destroyed in reverse order,
    // which ends physics first.
    Platform::PhysicsWorld physics{world};
    Platform::ScriptedInput script;
    // The pointers from here on own nothing. level, cameraService, painter and player can be null
    // when an asset or object is not found, so tests should check those they use.
    Platform::Scene* level = nullptr;
    Platform::Camera* camera = nullptr;
    Verdalune::KorCameraShake* shaker = nullptr;
    Verdalune::VirtualCameraService* cameraService = nullptr;
    Verdalune::GroundPainter* painter = nullptr;
    Platform::SceneObject* player = nullptr;

private:
    Korvane::KorInjectContainer _container;
    // Frame time in seconds not yet spent on fixed steps; less than one step once Frame() returns.
    float _fixedDebt = 0;
};
} // namespace WorldTest
