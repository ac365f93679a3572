#pragma once

#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"
#include "common/StaticServices.h"
#include "framework/core/KorEngine.h"
#include "framework/inject/KorInject.h"
#include "framework/inject/KorInjectContainer.h"
#include "framework/log/A.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/menu/Menu.h"
#include "platform/assets/Assets.h"
#include "platform/input/Input.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenuTesting
{
/// The start-up scene as far as the screens need it: a UI root with its camera, a bootstrap object
/// with the resize handler, an injection container holding both, the Menu scenario in the engine,
/// the shipped assets, and a frame step that runs the loop's phases in order.
class MenuFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tests read assertion messages, which release builds do not write by default.
        _writeAssertions = Korvane::A::writeAssertions;
        Korvane::A::writeAssertions = true;
        Platform::Input::SetScreenSize(828, 1792);

        rootObject = world.CreateObject("UI Root");
        uiRoot = rootObject->AddComponent<Platform::UiRoot>();
        camera = rootObject->AddComponent<Platform::UiCamera>();
        gameObject = world.CreateObject("Game");
        resize = gameObject->AddComponent<Verdalune::ResizeScreenHandler>();

        container.RegisterSingleton<Platform::UiRoot>(uiRoot);
        container.RegisterSingleton<Verdalune::ResizeScreenHandler>(resize);
        Korvane::KorInject::SetInjector(&container);
        menu = Korvane::KorEngine::Add<Verdalune::Menu>(1);
    }

    void TearDown() override
    {
        ResetStaticServices(); // the engine's systems go before the world whose objects they hold
        Korvane::KorInject::SetInjector(nullptr);
        Korvane::A::writeAssertions = _writeAssertions;
    }

    /// One frame of aSeconds: updates (the engine's pass among them), tweens, late updates, destruction.
    void Step(float aSeconds = 1.0f / 60.0f)
    {
        Platform::Time::BeginFrame(aSeconds);
        world.Update();
        Korvane::KorEngine::Execute();
        Platform::Tweens::Update(Platform::Time::DeltaTime(), Platform::Time::UnscaledDeltaTime());
        world.LateUpdate();
        world.FlushDestroyed();
    }
    /// Frames of aFrame seconds until aSeconds have passed.
    void Run(float aSeconds, float aFrame = 1.0f / 60.0f)
    {
        for (float t = 0; t < aSeconds - 1e-5f; t += aFrame)
            Step(aFrame);
    }

    bool Logged(const std::string& aText) const
    {
        for (const std::string& p : problems)
            if (p.find(aText) != std::string::npos)
                return true;
        return false;
    }

    StaticServicesGuard services; // first: resets before the world exists and after it is gone
    ScopedAssetRoot assets = ScopedAssetRoot::GameAssets();
    LogCapture problems{LogCapture::Keep::Problems};
    Platform::World world;
    Korvane::KorInjectContainer container;
    Platform::SceneObject* rootObject = nullptr;
    Platform::UiRoot* uiRoot = nullptr;
    Platform::UiCamera* camera = nullptr;
    Platform::SceneObject* gameObject = nullptr;
    Verdalune::ResizeScreenHandler* resize = nullptr;
    Verdalune::Menu* menu = nullptr;

private:
    bool _writeAssertions = true;
};
} // namespace MenuTesting
