#pragma once
// The shipped start-up scene in a headless world over a fresh save, stepped frame by frame as the
// game's loop steps it: the base of the tests that load, play and unload the shipped levels.

#include "common/ScopedAssetRoot.h"
#include "common/StaticServices.h"
#include "game/flow/levels/LevelLoader.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/world/common/Player.h"
#include "platform/app/Application.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/NullBackend.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

class ShippedGameFixture : public ::testing::Test
{
protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    /// A headless configuration with aSeed (and the autoplay bot when aAutoplay), the save emptied.
    ShippedGameFixture(std::uint32_t aSeed, bool aAutoplay)
    {
        _savedConfig = Platform::Application::Config();
        Platform::AppConfig config;
        config.headless = true;
        config.autoplay = aAutoplay;
        config.seed = aSeed;
        Platform::Application::SetConfig(config);
        Platform::Prefs::Current().Close();
        Platform::Prefs::Current().DeleteAll();
        Verdalune::SaveBoxLoader::Reset();
        _inputHook = Platform::FrameHooks::Add(Platform::FrameStage::FrameStart,
                                               [] { Platform::Input::BeginFrame(kFrameTime); });
    }

    ~ShippedGameFixture() override
    {
        StopGame();
        Platform::FrameHooks::Remove(_inputHook);
        Platform::Input::Reset();
        Platform::Application::SetConfig(_savedConfig);
    }

    /// Loads the start-up scene and runs until its level manager is up; false (with the failure
    /// reported) when either did not happen.
    bool StartGame()
    {
        _game = std::make_unique<Game>();
        if (Platform::SceneManager::LoadScene("Main", _game->world) == nullptr)
        {
            ADD_FAILURE() << "the start-up scene did not load";
            return false;
        }
        if (!RunUntil(
                [&]
                { return (_manager = _game->world.FindComponent<Verdalune::LevelManager>()) != nullptr; }))
        {
            ADD_FAILURE() << "the start-up scene made no level manager";
            return false;
        }
        return true;
    }

    /// Unloads everything: the engine's systems go before the world whose objects they hold. What
    /// is logged while the world goes is still seen by a capture the test holds.
    void StopGame()
    {
        if (_game == nullptr)
            return;
        ResetStaticServices();
        _manager = nullptr;
        _game.reset();
    }

    /// Runs frames until aDone says so; false when it took more than aLimit frames.
    bool RunUntil(const std::function<bool()>& aDone, int aLimit = 900)
    {
        for (int frame = 0; frame < aLimit; ++frame)
        {
            if (aDone())
                return true;
            RunFrames(1);
        }
        return aDone();
    }

    void RunFrames(int aCount)
    {
        for (int frame = 0; frame < aCount; ++frame)
            _game->loop.RunFrame(kFrameTime);
    }

    /// The level manager's level is in, its loader idle and its player standing.
    bool LevelIn() const
    {
        return _manager->IsLevelLoaded() &&
               (_manager->Loader() == nullptr || !_manager->Loader()->IsBusy()) &&
               _game->world.FindComponent<Verdalune::Player>() != nullptr;
    }

    Platform::World& World() { return _game->world; }
    Verdalune::LevelManager& Manager() { return *_manager; }

private:
    struct Game
    {
        Platform::World world;
        Platform::PhysicsWorld physics{world};
        Platform::NullBackend backend;
        Platform::FrameLoop loop{world, backend};
    };

    StaticServicesGuard _services;
    const ScopedAssetRoot _assets = ScopedAssetRoot::GameAssets();
    Platform::AppConfig _savedConfig;
    int _inputHook = 0;
    std::unique_ptr<Game> _game;
    Verdalune::LevelManager* _manager = nullptr;
};
