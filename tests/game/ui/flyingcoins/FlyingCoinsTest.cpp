/*
 * Checks coin bursts at two levels. The batch tests go through the controller: they count its
 * spawn and collect events and let frames run until the coins have landed. The single-coin tests
 * skip the controller, set a coin's timings by hand and call UpdateLogic themselves, so that the
 * end of a phase can be hit to the step. SetUp fixes the random seed, so the random draws repeat
 * from run to run.
 */
#include "tests/game/ui/MenuFixture.h"

#include "game/ui/flyingcoins/FlyingCoin.h"
#include "game/ui/flyingcoins/FlyingCoinsController.h"
#include "game/ui/flyingcoins/FlyingCoinsView.h"
#include "platform/random/Random.h"
#include "platform/scene/Transform.h"

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
class FlyingCoinsTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Platform::Random::Seed(3);
        coins = menu->Create<FlyingCoinsController>();
        ASSERT_NE(coins->View(), nullptr);
        coins->EventCoinSpawn.Add([this] { ++spawned; });
        coins->EventCoinCollect.Add([this] { ++collected; });
    }

    FlyingCoinsController* coins = nullptr;
    int spawned = 0;
    int collected = 0;
};

// Builds a coin outside the controller's pool, so that a test can set its timings before Spawn and
// be the one that steps it.
FlyingCoin* MakeCoin(Platform::World& aWorld)
{
    return aWorld.CreateObject("Coin")->AddComponent<FlyingCoin>();
}
} // namespace

TEST_F(FlyingCoinsTest, EveryCoinOfABatchIsSpawnedAndCollectedOnceAndTheBatchCompletesOnce)
{
    int completed = 0;
    // Starts at -1 so that a callback that never ran can't pass for one that ran before the first
    // coin was collected. The callback copies the running total, so a 5 proves that completion
    // comes after the last collect.
    int collectedAtCompletion = -1;
    coins->OnComplete(
        [&]
        {
            ++completed;
            collectedAtCompletion = collected;
        });
    coins->SpawnCoins(5, {0, 0, 0}, {300, 700, 0});
    // Read before a frame has run: a coin counts as in flight from the SpawnCoins call on.
    EXPECT_EQ(coins->CoinsInFlight(), 5);
    Run(4);
    EXPECT_EQ(spawned, 5);
    EXPECT_EQ(collected, 5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(collectedAtCompletion, 5);
    EXPECT_EQ(coins->CoinsInFlight(), 0);

    // The callback was one-shot: a second batch completes without it.
    coins->SpawnCoins(2, {0, 0, 0}, {300, 700, 0});
    Run(4);
    EXPECT_EQ(collected, 7);
    EXPECT_EQ(completed, 1);
}

TEST_F(FlyingCoinsTest, NoCoinsRaiseNothingAndNeverComplete)
{
    int completed = 0;
    coins->OnComplete([&] { ++completed; })->SpawnCoins(0, {0, 0, 0}, {100, 100, 0});
    Run(3);
    // None of the three counts can go below 0, so a sum of 0 means that each is 0.
    EXPECT_EQ(spawned + collected + completed, 0);
}

TEST_F(FlyingCoinsTest, ThePoolGrowsWhenEveryCoinIsInFlight)
{
    // The shipped template makes 20 in advance.
    coins->SpawnCoins(25, {0, 0, 0}, {0, 800, 0});
    EXPECT_EQ(coins->CoinsInFlight(), 25);
    Run(4);
    EXPECT_EQ(collected, 25);
}

TEST_F(FlyingCoinsTest, CoinEndsOnItsTargetAfterScatteringNearItsStart)
{
    FlyingCoin* coin = MakeCoin(world);
    coin->spawnDelay = 0.1f;
    coin->spawnRandomness = 0;
    // Equal bounds leave one possible distance, 50, in whatever direction is drawn. An offset per
    // axis would end about 70.7 units away.
    coin->spawnDistance = {50, 50};
    coin->spawnDuration = 0.5f;
    coin->waitTime = 0.2f;
    coin->waitTimeRandomness = 0;
    coin->flyingDuration = 0.5f;
    coin->Spawn({10, 20, 0}, {200, 400, 0});
    EXPECT_EQ(coin->CurrentState(), FlyingCoin::State::Delay);

    // Steps of 10 ms; each phase ends in the first step past its length.
    const auto step = [&](int aSteps)
    {
        for (int i = 0; i < aSteps; ++i)
            coin->UpdateLogic(0.01f);
    };
    // The delay of 0.1 s is ten steps; the eleventh goes past it and also keeps the result clear
    // of rounding in the summed time. The same holds below for 51, 21 and 51 steps.
    step(11);
    EXPECT_EQ(coin->CurrentState(), FlyingCoin::State::Spawn);
    step(51);
    EXPECT_EQ(coin->CurrentState(), FlyingCoin::State::Wait);
    // The empty spawn curve counts as a straight line: the coin rests 50 units from its start.
    const Platform::Vector3 rest = coin->GetTransform().LocalPosition();
    EXPECT_NEAR(glm::length(Platform::Vector2(rest.x - 10, rest.y - 20)), 50, 0.5f);
    step(21);
    EXPECT_EQ(coin->CurrentState(), FlyingCoin::State::Fly);
    step(51);
    EXPECT_EQ(coin->CurrentState(), FlyingCoin::State::Finish);
    const Platform::Vector3 end = coin->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(end.x, 200);
    EXPECT_FLOAT_EQ(end.y, 400);
}

TEST_F(FlyingCoinsTest, AZeroLengthPhaseEndsAtOnceInsteadOfDividingByZero)
{
    FlyingCoin* coin = MakeCoin(world);
    coin->spawnDelay = coin->spawnRandomness = coin->waitTime = coin->waitTimeRandomness = 0;
    coin->spawnDuration = coin->flyingDuration = 0;
    coin->Spawn({0, 0, 0}, {100, 100, 0});
    // Six steps are enough for the four phases before Finish even if each step ends just one. A
    // division of zero by zero would give a NaN position, which fails the comparison with 100.
    for (int i = 0; i < 6; ++i)
        coin->UpdateLogic(0.01f);
    EXPECT_EQ(coin->CurrentState(), FlyingCoin::State::Finish);
    EXPECT_FLOAT_EQ(coin->GetTransform().LocalPosition().x, 100);
}
