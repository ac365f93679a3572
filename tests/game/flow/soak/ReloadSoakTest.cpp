// A hundred unloads and reloads of Level01 under the shipped start-up scene, with the camera rig
// following the player, the autoplay bot walking it and watering (the effect pools in use).
// Every reload replays the same walk, so what is alive at its end must match the first reload.
// The level the game loads at start is only the warm-up: there the bot starts from rest, and a
// splash effect fewer is in flight when the walk ends.
#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"
#include "common/StaticServices.h"
#include "framework/core/KorEngine.h"
#include "framework/pools/KorPool.h"
#include "game/flow/levels/LevelLoader.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/progress/Location.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/lobby/LobbyController.h"
#include "game/ui/menu/Menu.h"
#include "game/world/common/Player.h"
#include "platform/app/Application.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/NullBackend.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Under ASan, freed memory is filled too, so that a read through a stale pointer sees garbage
// even when the quarantine has let the block go. Ignored by plain builds.
extern "C" const char* __asan_default_options()
{
    return "max_free_fill_size=4096:free_fill_byte=165";
}

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kCycles = 100;
constexpr int kWalkFrames = 45;
constexpr std::uint32_t kSeed = 7;

struct Census
{
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t entities = 0;
    std::size_t nodes = 0;
    std::size_t pooled = 0;

    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& aOut, const Census& aCensus)
{
    return aOut << "{objects " << aCensus.objects << ", components " << aCensus.components << ", entities "
                << aCensus.entities << ", nodes " << aCensus.nodes << ", pooled " << aCensus.pooled << "}";
}

Census Take(const Platform::World& aWorld)
{
    return {aWorld.LiveObjectCount(), aWorld.LiveComponentCount(), Korvane::KorEngine::EntityCount(),
            Korvane::KorEngine::NodeCount(), Korvane::KorPool::LiveInstanceCount()};
}

class ReloadSoakTest : public ::testing::Test
{
protected:
    ReloadSoakTest()
    {
        _savedConfig = Platform::Application::Config();
        Platform::AppConfig config;
        config.headless = true;
        config.autoplay = true;
        config.seed = kSeed;
        Platform::Application::SetConfig(config);
        Platform::Prefs::Current().Close();
        Platform::Prefs::Current().DeleteAll();
        Verdalune::SaveBoxLoader::Reset();
        _inputHook = Platform::FrameHooks::Add(Platform::FrameStage::FrameStart,
                                               [] { Platform::Input::BeginFrame(kFrameTime); });
    }

    ~ReloadSoakTest() override
    {
        Platform::FrameHooks::Remove(_inputHook);
        Platform::Input::Reset();
        Platform::Application::SetConfig(_savedConfig);
    }

    /// Runs frames until aDone says so; false when it took more than aLimit frames.
    bool RunUntil(Platform::FrameLoop& aLoop, const std::function<bool()>& aDone, int aLimit = 600)
    {
        for (int frame = 0; frame < aLimit; ++frame)
        {
            if (aDone())
                return true;
            aLoop.RunFrame(kFrameTime);
        }
        return aDone();
    }

    StaticServicesGuard _services;
    const ScopedAssetRoot _assets = ScopedAssetRoot::GameAssets();

private:
    Platform::AppConfig _savedConfig;
    int _inputHook = 0;
};
} // namespace

TEST_F(ReloadSoakTest, AHundredReloadsOfTheFirstLevelLeaveWhatTheFirstOneLeft)
{
    LogCapture log;
    std::vector<Census> censuses;
    {
        Platform::World world;
        Platform::PhysicsWorld physics(world);
        Platform::NullBackend backend;
        Platform::FrameLoop loop(world, backend);
        ASSERT_NE(Platform::SceneManager::LoadScene("Main", world), nullptr);
        Verdalune::LevelManager* manager = nullptr;
        ASSERT_TRUE(RunUntil(
            loop, [&] { return (manager = world.FindComponent<Verdalune::LevelManager>()) != nullptr; }));
        const auto levelIn = [&]
        {
            return manager->IsLevelLoaded() &&
                   (manager->Loader() == nullptr || !manager->Loader()->IsBusy()) &&
                   world.FindComponent<Verdalune::Player>() != nullptr;
        };
        for (int cycle = 0; cycle <= kCycles; ++cycle)
        {
            ASSERT_TRUE(RunUntil(loop, levelIn)) << "cycle " << cycle << ": the level did not come in";
            // A bare reload skips the lobby the game opens after its curtain; the bot starts play
            // from there, as a player does.
            if (auto* lobby =
                    Korvane::KorEngine::Get<Verdalune::Menu>()->GetController<Verdalune::LobbyController>();
                lobby != nullptr && cycle > 0)
                lobby->Show();
            ASSERT_TRUE(RunUntil(loop,
                                 [&]
                                 {
                                     const auto* location = world.FindComponent<Verdalune::Location>();
                                     return location != nullptr && location->gameStarted;
                                 }))
                << "cycle " << cycle << ": the bot did not start play from the lobby";
            Platform::Random::Seed(kSeed); // the same walk every cycle
            const Platform::Vector3 start =
                world.FindComponent<Verdalune::Player>()->GetTransform().Position();
            for (int frame = 0; frame < kWalkFrames; ++frame)
                loop.RunFrame(kFrameTime);
            const Platform::Vector3 end = world.FindComponent<Verdalune::Player>()->GetTransform().Position();
            EXPECT_GT(glm::length(end - start), 0.2f) << "cycle " << cycle << ": the player did not walk";
            censuses.push_back(Take(world));
            manager->UnloadCurrentAndLoad(manager->LastScene());
        }
        ResetStaticServices(); // the engine's systems go before the world whose objects they hold
    }
    ASSERT_EQ(censuses.size(), static_cast<std::size_t>(kCycles) + 1);
    for (int cycle = 2; cycle <= kCycles; ++cycle)
        EXPECT_EQ(censuses[static_cast<std::size_t>(cycle)], censuses[1]) << "reload " << cycle;
    for (const LogCapture::Entry& entry : log.Entries())
        EXPECT_NE(entry.severity, Platform::LogSeverity::Error) << entry.text;
}
