/*
 * Follows a plant from dormant through growth and coin drops to its exit from the engine, and
 * checks who gets paid for it. Painting is faked by raising the checker's event with a chosen
 * agent; the plant system then advances the plant frame by frame. The player's agent earns
 * experience, coins and a step towards the location's target, whereas another agent merely makes
 * the plant grow. The pool and the engine are shared static state, so the fixture empties them
 * around each test. The remaining tests take away a part, the coins or the pool and look at the
 * warnings.
 */
#include "common/KorEngineFixture.h"
#include "common/LogCapture.h"

#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolable.h"
#include "game/flow/coins/CoinNode.h"
#include "game/flow/progress/LocationNode.h"
#include "game/flow/upgrades/CharacterUpgrade.h"
#include "game/world/common/Player.h"
#include "game/world/painting/GroundChecker.h"
#include "game/world/painting/PaintAgent.h"
#include "game/world/plants/Experince.h"
#include "game/world/plants/PlantSystem.h"
#include "game/world/plants/TreeAnimation.h"
#include "platform/log/EngineLog.h"
#include "platform/random/Random.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using Verdalune::Plant;
using Verdalune::PlantKind;

// Ten of these frames make up the 0.5 s of growth and two of them one drop delay of 0.1 s.
constexpr float kFrame = 0.05f;

// A coin pool, the level's location wanting two bushes, the player and another paint agent, and the
// plant system in the engine.
class PlantSystemTest : public KorEngineFixture
{
protected:
    // The pool size is a parameter because the pool is filled here, before a test body could
    // change it.
    explicit PlantSystemTest(int aPoolSize = 8)
    {
        // A fixed seed makes every run draw the same random numbers.
        Platform::Random::Seed(5);
        Korvane::KorPool::Clear();
        _coin = Platform::SceneObject::CreateDetached("coin_gold");
        _coin->AddComponent<Korvane::KorEntity>();
        _coin->AddComponent<Korvane::KorPoolable>();
        _coin->AddComponent<Verdalune::Coin>()->value = 2;
        Korvane::KorPoolPreset::Item item;
        item.templateObject = _coin.get();
        item.initialSize = aPoolSize;
        Korvane::KorPool::Add(item);

        Korvane::KorEntity& level = MakeEntity("Location");
        location = level.Object().AddComponent<Verdalune::Location>();
        Verdalune::TargetPlant goal;
        goal.kind = PlantKind::Brush;
        // One more than a single plant can deliver, so the target is still open after one bush has
        // counted.
        goal.targetCount = 2;
        location->locationTarget = {goal};
        Korvane::KorEngine::AddEntity(level);

        Platform::SceneObject* player = world.CreateObject("Player");
        player->AddComponent<Verdalune::Player>();
        upgrade = player->AddComponent<Verdalune::CharacterUpgrade>();
        playerAgent = player->AddComponent<Verdalune::PaintAgent>();
        otherAgent = world.CreateObject("Sprinkler")->AddComponent<Verdalune::PaintAgent>();

        Korvane::KorEngine::Add<Verdalune::PlantSystem>(93);
        coins = Korvane::KorEngine::GetNodes<Verdalune::CoinNode>();
    }
    ~PlantSystemTest() override
    {
        // The node list is let go before the engine that handed it out is reset. The pool is
        // cleared last, but still ahead of _coin, its template, because members are destroyed
        // after this body has run.
        coins.reset();
        Korvane::KorEngine::ResetForTests();
        Korvane::KorPool::Clear();
    }

    // A bush with a 0.5 s growth and aCoins coins, registered and started.
    Plant* MakePlant(int aCoins, bool aWithChecker = true, bool aWithAnimation = true)
    {
        Korvane::KorEntity& entity = MakeEntity("Brush");
        Platform::SceneObject& object = entity.Object();
        auto* plant = object.AddComponent<Plant>();
        plant->kind = PlantKind::Brush;
        // Every entry refers to the same template, so the number of entries decides how many coins
        // drop.
        for (int i = 0; i < aCoins; ++i)
            plant->coins.emplace_back(_coin.get());
        if (aWithChecker)
            object.AddComponent<Verdalune::GroundChecker>();
        if (aWithAnimation)
        {
            auto* animation = object.AddComponent<Verdalune::TreeAnimation>();
            animation->crown = world.CreateObject("Crown", &object);
            animation->scaleCurve = Platform::Curve::Linear(0, 0, 1, 1);
        }
        object.AddComponent<Verdalune::Experince>()->value = 3;
        Korvane::KorEngine::AddEntity(entity);
        world.Update(); // Start
        return plant;
    }

    // Stands in for the painter by raising the event directly. The plant needs a GroundChecker, so
    // do not use this on one made with aWithChecker = false.
    static void Paint(Plant& aPlant, Verdalune::PaintAgent* aAgent)
    {
        aPlant.GetComponent<Verdalune::GroundChecker>()->EventGroundPainted.Invoke(aAgent, {0, 0, 0});
    }

    int CoinsOut() const { return coins->Count(); }

    Verdalune::Location* location = nullptr;
    Verdalune::CharacterUpgrade* upgrade = nullptr;
    Verdalune::PaintAgent* playerAgent = nullptr;
    Verdalune::PaintAgent* otherAgent = nullptr;
    std::shared_ptr<Korvane::KorNodeList<Verdalune::CoinNode>> coins;
    // Members are built before the constructor's body runs, so warnings raised during the setup
    // are captured too.
    LogCapture warnings{LogCapture::Keep::Warnings};

private:
    // The pool item and the plants' coin entries point at this object, so it has to outlive both
    // uses.
    std::unique_ptr<Platform::SceneObject> _coin;
};

TEST_F(PlantSystemTest, ThePlayersPlantGrowsDropsOneCoinPerEntryAndCountsOnce)
{
    Plant* plant = MakePlant(3);
    int planted = 0;
    // Counts only calls that carry the player's agent, so a wrong agent would show up as a missing
    // count.
    plant->EventPlanted.Add([&](Verdalune::PaintAgent* aAgent) { planted += aAgent == playerAgent ? 1 : 0; });
    EXPECT_FLOAT_EQ(plant->lifeTime, 0.5f);
    Paint(*plant, playerAgent);
    Paint(*plant, playerAgent); // the checker fires once; a second call finds nobody listening
    EXPECT_TRUE(plant->isAlive);
    EXPECT_TRUE(plant->hasPlayer);
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(upgrade->experience, 3);

    // 0.5 s of growth: no coin yet.
    for (int i = 0; i < 10; ++i)
        Frame(kFrame);
    EXPECT_EQ(CoinsOut(), 0);
    // Then a coin every dropDelay (0.1 s: two frames here), and the count with the last one.
    std::vector<int> coinsPerFrame;
    for (int i = 0; i < 8; ++i)
    {
        Frame(kFrame);
        coinsPerFrame.push_back(CoinsOut());
    }
    // Growth ended with frame 10, so the coins come at frames 12, 14 and 16, which are 0.6, 0.7
    // and 0.8 s after painting. The last two frames show that no fourth coin follows.
    EXPECT_EQ(coinsPerFrame, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3}));
    EXPECT_EQ(location->locationTarget[0].currentCount, 1);
    // The flag falls once the plant has paid out, and the later check of the count shows that it
    // is not paid twice.
    EXPECT_FALSE(plant->hasPlayer);
    // The finished plant leaves the engine.
    Frame(kFrame);
    EXPECT_FALSE(plant->GetComponent<Korvane::KorEntity>()->IsAddedToEngine());
    EXPECT_EQ(location->locationTarget[0].currentCount, 1);
}

TEST_F(PlantSystemTest, APlantRevivedByAnotherAgentOnlyGrows)
{
    Plant* plant = MakePlant(3);
    int planted = 0;
    plant->EventPlanted.Add([&](Verdalune::PaintAgent*) { ++planted; });
    Paint(*plant, otherAgent);
    EXPECT_TRUE(plant->isAlive);
    EXPECT_FALSE(plant->hasPlayer);
    // Twenty frames are 1 s, twice the growth time, so a coin or a count would have had time to
    // appear.
    for (int i = 0; i < 20; ++i)
        Frame(kFrame);
    EXPECT_EQ(planted, 0);
    EXPECT_EQ(CoinsOut(), 0);
    EXPECT_EQ(location->locationTarget[0].currentCount, 0);
    EXPECT_EQ(upgrade->experience, 0);
    EXPECT_FALSE(plant->GetComponent<Korvane::KorEntity>()->IsAddedToEngine());
}

TEST_F(PlantSystemTest, ADormantOrExactlyGrownPlantWithoutPlayerStaysIdle)
{
    Plant* dormant = MakePlant(1);
    Plant* grown = MakePlant(1);
    Paint(*grown, otherAgent);
    // It has to be set after painting, when the plant is already alive. Zero is neither above nor
    // below the limit, so the system leaves the plant where it is.
    grown->lifeTime = 0; // finished growing on the dot: neither growing nor past its end
    for (int i = 0; i < 10; ++i)
        Frame(kFrame);
    EXPECT_TRUE(dormant->GetComponent<Korvane::KorEntity>()->IsAddedToEngine());
    EXPECT_TRUE(grown->GetComponent<Korvane::KorEntity>()->IsAddedToEngine());
    EXPECT_FALSE(dormant->isAlive);
}

class ExhaustedPoolTest : public PlantSystemTest
{
protected:
    // The test framework creates fixtures without arguments, so a smaller pool needs a class of
    // its own.
    ExhaustedPoolTest() : PlantSystemTest(1) {}
};

TEST_F(ExhaustedPoolTest, ADropFromAnEmptyPoolIsSkippedAndThePlantStillCounts)
{
    Plant* plant = MakePlant(3);
    Paint(*plant, playerAgent);
    for (int i = 0; i < 30; ++i)
        Frame(kFrame);
    EXPECT_EQ(CoinsOut(), 1) << "the pool had one coin";
    // The index moves on for skipped drops as well. If it waited for a coin, the plant would never
    // reach its last entry and would not count.
    EXPECT_EQ(plant->cointIndex, 3);
    EXPECT_EQ(location->locationTarget[0].currentCount, 1);
}

TEST_F(PlantSystemTest, APlantWithoutItsPartsWarnsAndStaysDormant)
{
    struct Case
    {
        bool checker;
        bool animation;
        const char* named;
    };
    for (const Case& c : {Case{false, true, "GroundChecker"}, Case{true, false, "plant animation"}})
    {
        // One fixture serves both cases, so the first case's warning has to go before the second
        // plant is made.
        warnings.clear();
        Plant* plant = MakePlant(1, c.checker, c.animation);
        EXPECT_FALSE(plant->IsReady());
        ASSERT_EQ(warnings.size(), 1u);
        // The warning must name the object as well as the part it lacks, or nobody could find the
        // plant in a level.
        EXPECT_NE(warnings[0].find("'Brush'"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.named), std::string::npos) << warnings[0];
        for (int i = 0; i < 10; ++i)
            Frame(kFrame);
        EXPECT_FALSE(plant->isAlive);
    }
}

TEST_F(PlantSystemTest, CoinsWithoutAPoolAreReportedAndSkipped)
{
    Plant* plant = MakePlant(0);
    // MakePlant(0) has already warned about the empty coin list; that message is dropped so that
    // only the pool warning is counted.
    warnings.clear();
    Platform::SceneObject* unpooled = world.CreateObject("coin_silver");
    plant->coins = {unpooled, unpooled};
    // Start runs a second time because the first run, inside MakePlant, saw no coins. The final
    // count of 1 shows that starting twice does not make the plant count twice.
    plant->Start();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Brush'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("`coin_silver`"), std::string::npos) << warnings[0];
    Paint(*plant, playerAgent);
    for (int i = 0; i < 20; ++i)
        Frame(kFrame);
    EXPECT_EQ(warnings.size(), 1u) << "one report, not one per coin";
    EXPECT_EQ(CoinsOut(), 0);
    EXPECT_EQ(location->locationTarget[0].currentCount, 1);
}

TEST_F(PlantSystemTest, APlantWithoutCoinsWarnsAndCountsWithoutPaying)
{
    Plant* plant = MakePlant(0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no coins"), std::string::npos) << warnings[0];
    // With no drop to wait for, the count still has to arrive, since the location's target does
    // not depend on coins.
    Paint(*plant, playerAgent);
    for (int i = 0; i < 20; ++i)
        Frame(kFrame);
    EXPECT_EQ(CoinsOut(), 0);
    EXPECT_EQ(location->locationTarget[0].currentCount, 1);
}
} // namespace
