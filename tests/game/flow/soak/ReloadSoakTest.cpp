// A hundred unloads and reloads of Level01 under the shipped start-up scene, with the camera rig
// following the player, the autoplay bot walking it and watering (the effect pools in use).
// Every reload replays the same walk, so what is alive at its end must match the first reload.
// The level the game loads at start is only the warm-up: there the bot starts from rest, and a
// splash effect fewer is in flight when the walk ends.
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "framework/core/KorEngine.h"
#include "framework/pools/KorPool.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/progress/Location.h"
#include "game/ui/lobby/LobbyController.h"
#include "game/ui/menu/Menu.h"
#include "game/world/common/Player.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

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
constexpr int kCycles = 100;
constexpr int kWalkFrames = 45;
constexpr int kLimit = 600; // frames a step of a cycle may take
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

class ReloadSoakTest : public ShippedGameFixture
{
protected:
    ReloadSoakTest() : ShippedGameFixture(kSeed, true) {}
};
} // namespace

TEST_F(ReloadSoakTest, AHundredReloadsOfTheFirstLevelLeaveWhatTheFirstOneLeft)
{
    LogCapture log;
    std::vector<Census> censuses;
    ASSERT_TRUE(StartGame());
    for (int cycle = 0; cycle <= kCycles; ++cycle)
    {
        ASSERT_TRUE(RunUntil([&] { return LevelIn(); }, kLimit))
            << "cycle " << cycle << ": the level did not come in";
        // A bare reload skips the lobby the game opens after its curtain; the bot starts play
        // from there, as a player does.
        if (auto* lobby =
                Korvane::KorEngine::Get<Verdalune::Menu>()->GetController<Verdalune::LobbyController>();
            lobby != nullptr && cycle > 0)
            lobby->Show();
        ASSERT_TRUE(RunUntil(
            [&]
            {
                const auto* location = World().FindComponent<Verdalune::Location>();
                return location != nullptr && location->gameStarted;
            },
            kLimit))
            << "cycle " << cycle << ": the bot did not start play from the lobby";
        Platform::Random::Seed(kSeed); // the same walk every cycle
        const Platform::Vector3 start = World().FindComponent<Verdalune::Player>()->GetTransform().Position();
        RunFrames(kWalkFrames);
        const Platform::Vector3 end = World().FindComponent<Verdalune::Player>()->GetTransform().Position();
        EXPECT_GT(glm::length(end - start), 0.2f) << "cycle " << cycle << ": the player did not walk";
        censuses.push_back(Take(World()));
        Manager().UnloadCurrentAndLoad(Manager().LastScene());
    }
    StopGame();
    ASSERT_EQ(censuses.size(), static_cast<std::size_t>(kCycles) + 1);
    for (int cycle = 2; cycle <= kCycles; ++cycle)
        EXPECT_EQ(censuses[static_cast<std::size_t>(cycle)], censuses[1]) << "reload " << cycle;
    for (const LogCapture::Entry& entry : log.Entries())
        EXPECT_NE(entry.severity, Platform::LogSeverity::Error) << entry.text;
}
