/*
 * Follows coins from the pool through their whole life: a drop along an arc, homing on the target,
 * the credit to the save record and the return to the pool. Drop takes a coin from the pool and
 * plays it, and Frame then advances the engine by a given time. Balance reads the record held by
 * the loader, so tests that care about the store itself reset the loader or open the file a second
 * time. The pool, the store and the loader's record are shared by the whole process, so the
 * fixture clears them before each test.
 */
#include "common/KorEngineFixture.h"
#include "common/VectorAssertions.h"

#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolable.h"
#include "game/flow/coins/CoinSystem.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace
{
using Platform::Vector3;
using Verdalune::Coin;
using Verdalune::CoinSystem;

constexpr float kFrame = 0.05f;

// A coin pool of four, a target standing at (10, 0, 0) and the coin system in the engine.
class CoinSystemTest : public KorEngineFixture
{
protected:
    // The store is emptied before the loader is reset, so the next Load can't bring back a balance
    // from an earlier test. Seeding makes the random draws repeat from run to run.
    CoinSystemTest()
    {
        Platform::Random::Seed(3);
        Korvane::KorPool::Clear();
        Platform::Prefs::Current().DeleteAll();
        Verdalune::SaveBoxLoader::Reset();
        _template = Platform::SceneObject::CreateDetached("coin_gold");
        _template->AddComponent<Korvane::KorEntity>();
        _template->AddComponent<Korvane::KorPoolable>();
        Coin* coin = _template->AddComponent<Coin>();
        coin->value = 5;
        // Up and back down to the landing point.
        coin->dropCurve = Platform::Curve({{0, 0}, {0.5f, 1}, {1, 0}});
        coin->dropHeight = 2;
        Korvane::KorPoolPreset::Item item;
        item.templateObject = _template.get();
        item.initialSize = 4;
        Korvane::KorPool::Add(item);
        target = world.CreateObject("Player");
        target->GetTransform().SetPosition({10, 0, 0});
        system = Korvane::KorEngine::Add<CoinSystem>(90);
    }
    ~CoinSystemTest() override
    {
        // The pool was handed a bare pointer to the template, which this fixture owns. This body
        // runs before the members are destroyed, so the pool is emptied while the template still
        // exists.
        Korvane::KorPool::Clear();
        Verdalune::SaveBoxLoader::Reset();
    }

    Coin* Drop(const Vector3& aOrigin, const Vector3& aDrop)
    {
        // The pool may have nothing to give, so the result can be null and is only played when it
        // isn't.
        Coin* coin = Korvane::KorPool::Get<Coin>("coin_gold");
        if (coin != nullptr)
            coin->Play(aOrigin, aDrop, &target->GetTransform());
        return coin;
    }
    static int Balance() { return Verdalune::SaveBoxLoader::Load().coins; }

    Platform::SceneObject* target = nullptr;
    CoinSystem* system = nullptr;

private:
    std::unique_ptr<Platform::SceneObject> _template;
};

TEST_F(CoinSystemTest, PopsOutAlongItsArcThenHomesFromAStandingStart)
{
    Coin* coin = Drop({0, 3, 0}, {2, 3.5f, 0});
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->Entity()->IsAddedToEngine());
    EXPECT_GE(coin->dropTime, 0.5f);
    EXPECT_LE(coin->dropTime, 1.0f);
    // Set after Play, which has by now chosen a duration from 0.5 to 1 s.
    coin->dropTime = 0.5f; // a fixed, straight arc for the arithmetic below
    coin->dropCurve = Platform::Curve::Linear(0, 0, 1, 1);

    // t = 0.2: lerp(origin, drop + (0, 0.2 × 2, 0), 0.2).
    Frame(0.1f);
    // 0.1 s of a 0.5 s drop is t = 0.2, which puts the coin at x = 0.4 and y = 3 + 0.2 × 0.9 =
    // 3.18.
    ExpectNear(coin->GetTransform().Position(), Vector3(0.4f, 3.0f + 0.2f * (0.5f + 0.4f), 0));
    // The count is bounded so that a coin that never lands fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 10 && coin->isDropState; ++i)
        Frame(0.1f);
    EXPECT_FALSE(coin->isDropState);
    EXPECT_FLOAT_EQ(coin->dropTimer, 0);
    const Vector3 landed = coin->GetTransform().Position();

    // The first homing step closes frame time × moveSpeed of the way.
    Frame(kFrame);
    const Vector3 goal(10, 0, 0);
    // 0.05 s × 4 closes a fifth of the way, measured from where the coin really landed.
    ExpectNear(coin->GetTransform().Position(), landed + (goal - landed) * (kFrame * 4), 1e-4f);
    EXPECT_EQ(Balance(), 0);
}

TEST_F(CoinSystemTest, ACoinWithinOneUnitIsCreditedInTheFirstHomingFrame)
{
    // The drop point is about 0.71 from the target at (10, 0, 0). The template's curve ends at 0,
    // so the coin lands right there with no lift left over; a curve ending at 1 would leave it two
    // units higher and out of reach.
    Coin* coin = Drop({9.5f, 0.5f, 0}, {9.5f, 0.5f, 0});
    coin->dropTime = kFrame;
    Frame(kFrame); // the arc ends
    EXPECT_EQ(Balance(), 0);
    Frame(kFrame);
    EXPECT_EQ(Balance(), 5);
    EXPECT_FALSE(coin->Object().ActiveSelf());
    EXPECT_FALSE(coin->Entity()->IsAddedToEngine());
    EXPECT_EQ(coin->target, nullptr);
}

TEST_F(CoinSystemTest, EveryCoinReachesItsTargetAndIsWrittenToTheDeviceOnceAllHaveLanded)
{
    for (int i = 0; i < 3; ++i)
        Drop({static_cast<float>(i), 3, 0}, {static_cast<float>(i), 3.5f, 1});
    // 40 frames of 0.05 s make 2 s, so even the longest drop of 1 s leaves a second for homing.
    for (int frame = 0; frame < 40; ++frame)
        Frame(kFrame);
    EXPECT_EQ(Balance(), 15);
    // The record went into the store: a fresh read sees the balance.
    Verdalune::SaveBoxLoader::Reset();
    EXPECT_EQ(Balance(), 15);
}

// What a run earned is in the store's file: the next start, opening the same data folder, reads
// it back.
TEST_F(CoinSystemTest, CreditedCoinsAreThereAfterARestart)
{
    // The process id in the name keeps test processes running side by side out of each other's
    // store.
    const std::filesystem::path dataDir = std::filesystem::path(VERDALUNE_BINARY_DIR) / "test_data" /
                                          ("coins_restart_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    const std::string path = Platform::Prefs::PathInDataDir(dataDir.string());
    ASSERT_TRUE(Platform::Prefs::Current().Open(path));
    // Load hands out the loader's own record, so the assignment changes what WriteCached then
    // saves.
    Verdalune::SaveBoxLoader::Load().coins = 40; // earned in an earlier run, already saved
    Verdalune::SaveBoxLoader::WriteCached();
    for (int i = 0; i < 2; ++i)
        Drop({static_cast<float>(i), 3, 0}, {static_cast<float>(i), 3.5f, 1});
    for (int frame = 0; frame < 40; ++frame)
        Frame(kFrame);
    ASSERT_EQ(Balance(), 50);
    Platform::Prefs::Current().Close(); // the game quits without any other write

    // A separate store object has to read the file, so the value can't come from memory. The
    // fallback of -1 tells a missing key from a balance of 0.
    Platform::Prefs nextRun;
    ASSERT_TRUE(nextRun.Open(path));
    EXPECT_EQ(nextRun.GetInt("coins", -1), 50);
    nextRun.Close();
    Platform::Prefs::Current().DeleteAll();
    std::filesystem::remove_all(dataDir);
}

TEST_F(CoinSystemTest, CleanupReturnsFlyingCoinsUncredited)
{
    Coin* first = Drop({0, 3, 0}, {1, 3.5f, 0});
    Coin* second = Drop({0, 3, 0}, {-1, 3.5f, 0});
    // One frame is well short of the shortest drop of 0.5 s, so both coins are still on their arcs
    // when the engine is cleaned up.
    Frame(kFrame);
    Korvane::KorEngine::Cleanup();
    EXPECT_EQ(Balance(), 0);
    for (Coin* coin : {first, second})
    {
        EXPECT_FALSE(coin->Object().ActiveSelf());
        EXPECT_FALSE(coin->Entity()->IsAddedToEngine());
    }
    // Both are free again.
    EXPECT_NE(Drop({0, 0, 0}, {0, 0, 0}), nullptr);
    EXPECT_NE(Drop({0, 0, 0}, {0, 0, 0}), nullptr);
}
} // namespace
