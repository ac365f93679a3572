/*
 * Checks how plants are counted towards a level's goals, how the location system turns that share
 * and the elapsed time into a win or a loss, and how the trigger components react to a player's
 * collider. The counting test needs only a scene, while the system tests run whole frames on a
 * fixture that registers the injected service, then the system, then the entities it works on. A
 * system test sets the goals and the started flag by hand, steps frames and reads the outcome from
 * the location, the character's speed and the service. The trigger tests call the enter handler
 * directly, so no physics step takes part.
 */
#include "common/KorEngineFixture.h"

#include "framework/inject/KorInject.h"
#include "framework/inject/KorInjectContainer.h"
#include "game/flow/progress/GameOverTrigger.h"
#include "game/flow/progress/LevelCompleteTrigger.h"
#include "game/flow/progress/LocationSystem.h"
#include "game/flow/upgrades/LocationService.h"
#include "game/world/character/PlayerMovement.h"
#include "platform/physics/BoxCollider.h"

namespace
{
using Verdalune::Location;
using Verdalune::PlantKind;
using Verdalune::TargetPlant;

// aCurrent lets a test begin partway through a goal without calling AddPlant.
TargetPlant Goal(PlantKind aKind, int aTarget, int aCurrent = 0)
{
    TargetPlant goal;
    goal.kind = aKind;
    goal.targetCount = aTarget;
    goal.currentCount = aCurrent;
    return goal;
}

TEST(Location, CountsEachKindUpToItsGoalAndSumsTheShare)
{
    Platform::World world;
    world.CreateScene("Test");
    auto* location = world.CreateObject("Location")->AddComponent<Location>();
    EXPECT_FLOAT_EQ(location->CalcLocationProgress(), 0); // no goals

    location->locationTarget = {Goal(PlantKind::Brush, 2), Goal(PlantKind::TreeBig, 2),
                                Goal(PlantKind::Brush, 5)};
    EXPECT_EQ(location->FindTargetPlant(PlantKind::TreeBig), 1);
    EXPECT_EQ(location->FindTargetPlant(PlantKind::Acacia), -1);
    for (int i = 0; i < 4; ++i)
        location->AddPlant(PlantKind::Brush); // only the first Brush goal counts, and stops at 2
    location->AddPlant(PlantKind::Acacia);    // no goal of that kind
    location->AddPlant(PlantKind::TreeBig);
    EXPECT_EQ(location->locationTarget[0].currentCount, 2);
    EXPECT_EQ(location->locationTarget[2].currentCount, 0);
    // Counted are 2 Brush and 1 TreeBig out of 2 + 2 + 5 = 9. The second Brush goal never fills,
    // yet it still weighs in the total.
    EXPECT_FLOAT_EQ(location->CalcLocationProgress(), 3.0f / 9.0f);
    // The result points into locationTarget itself, so it must not be kept once that vector is
    // reassigned or grows.
    EXPECT_EQ(location->GetTargetPlant(PlantKind::TreeBig), &location->locationTarget[1]);
}

// The location system over one location and one walking character, with the run's service.
class LocationSystemTest : public KorEngineFixture
{
protected:
    LocationSystemTest()
    {
        service = world.CreateObject("Location Service")->AddComponent<Verdalune::LocationService>();
        // The service is registered and the injector set before the system is added, so the
        // service can be resolved from the moment the system exists.
        _container.RegisterSingleton<Verdalune::LocationService>(service);
        Korvane::KorInject::SetInjector(&_container);
        Korvane::KorEngine::Add<Verdalune::LocationSystem>(89);

        Korvane::KorEntity& level = MakeEntity("Location");
        location = level.Object().AddComponent<Location>();
        Korvane::KorEngine::AddEntity(level);

        Korvane::KorEntity& character = MakeEntity("Player");
        movement = character.Object().AddComponent<Verdalune::CharacterMovement>();
        character.Object().AddComponent<Verdalune::CharacterControl>();
        character.Object().AddComponent<Platform::CharacterController>();
        Korvane::KorEngine::AddEntity(character);
    }
    // The injector holds a pointer to _container, a member that dies with this fixture, so it is
    // cleared while the container still exists.
    ~LocationSystemTest() override { Korvane::KorInject::SetInjector(nullptr); }

    Verdalune::LocationService* service = nullptr;
    Location* location = nullptr;
    Verdalune::CharacterMovement* movement = nullptr;

private:
    Korvane::KorInjectContainer _container;
};

TEST_F(LocationSystemTest, WaitsUntilPlayStarts)
{
    // The goal is already full, so only the missing start of play keeps these frames from adding
    // time or giving a win.
    location->locationTarget = {Goal(PlantKind::Brush, 1, 1)};
    for (int i = 0; i < 3; ++i)
        Frame(1);
    EXPECT_TRUE(location->isInitialized);
    EXPECT_FLOAT_EQ(location->timer, 0);
    EXPECT_FALSE(location->gameComplete);
}

TEST_F(LocationSystemTest, AShareAbove0995IsWonOneFrameLater)
{
    struct Case
    {
        int revived;
        bool wins;
    };
    // The threshold itself does not win: 995 of 1000 is 0.995 and plays on, 996 gives 0.996 and
    // wins.
    for (const Case& c : {Case{995, false}, Case{996, true}})
    {
        SCOPED_TRACE(c.revived);
        // Both cases share one location and one character, so whatever the case before changed is
        // put back first.
        location->isLocked = location->gameComplete = false;
        location->timer = 0;
        movement->speed = 10;
        location->locationTarget = {Goal(PlantKind::Brush, 1000, c.revived)};
        location->gameStarted = true;
        // A win takes two frames: this one only raises gameComplete, and the next locks the
        // location, ends play and stops the character.
        Frame(0.1f);
        EXPECT_EQ(location->gameComplete, c.wins);
        EXPECT_FALSE(location->isLocked);
        EXPECT_FLOAT_EQ(movement->speed, 10);
        Frame(0.1f);
        EXPECT_EQ(location->isLocked, c.wins);
        EXPECT_EQ(location->gameStarted, !c.wins);
        EXPECT_FLOAT_EQ(movement->speed, c.wins ? 0 : 10);
    }
}

TEST_F(LocationSystemTest, IsLostInTheFirstFramePastTheTimeLimit)
{
    // One plant of four is a share of 0.25, too low to win, so only the time limit can end this
    // try.
    location->locationTarget = {Goal(PlantKind::Brush, 4, 1)};
    location->gameStarted = true;
    for (int second = 1; second <= 45; ++second)
        Frame(1);
    EXPECT_TRUE(location->gameStarted) << "at exactly 45 s the level still runs";
    EXPECT_FLOAT_EQ(movement->speed, 10);
    Frame(1);
    EXPECT_FALSE(location->gameStarted);
    // The lock is what tells the two endings apart: a win sets isLocked, a loss leaves it false.
    EXPECT_FALSE(location->isLocked);
    EXPECT_FLOAT_EQ(movement->speed, 0);
    // A lost level is not played any further.
    Frame(1);
    EXPECT_FLOAT_EQ(location->timer, 46);
    // The best share of this try stays with the service for the restart.
    EXPECT_FLOAT_EQ(service->lastProgress, 0.25f);
}

TEST_F(LocationSystemTest, KeepsTheBestProgressOfTheLevel)
{
    // The first frame sees 2 of 10, and 0.2 must not replace the better 0.4. Three more plants
    // make 5 of 10, and 0.5 does replace it.
    service->lastProgress = 0.4f;
    location->locationTarget = {Goal(PlantKind::Brush, 10, 2)};
    location->gameStarted = true;
    Frame(0.1f);
    EXPECT_FLOAT_EQ(service->lastProgress, 0.4f);
    location->AddPlant(PlantKind::Brush);
    location->AddPlant(PlantKind::Brush);
    location->AddPlant(PlantKind::Brush);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(service->lastProgress, 0.5f);
    EXPECT_FLOAT_EQ(location->levelProgression, 0.5f);
}

class TriggerTest : public KorEngineFixture
{
protected:
    TriggerTest()
    {
        player = world.CreateObject("Player");
        body = player->AddComponent<Verdalune::PlayerMovement>();
        playerCollider = player->AddComponent<Platform::BoxCollider>();
        hazard = world.CreateObject("Spikes")->AddComponent<Verdalune::GameOverTrigger>();
    }

    Platform::SceneObject* player = nullptr;
    Verdalune::PlayerMovement* body = nullptr;
    Platform::Collider* playerCollider = nullptr;
    Verdalune::GameOverTrigger* hazard = nullptr;
};

TEST_F(TriggerTest, TheStartingHealthSurvivesThreeHazardHitsAndNotAFourth)
{
    ASSERT_EQ(body->Health, 100);
    // A hit takes 25, so the fourth brings 100 down to 0, and the fifth must leave it there rather
    // than at -25.
    const int expected[] = {75, 50, 25, 0, 0};
    for (int hit : expected)
    {
        hazard->OnTriggerEnter(*playerCollider);
        EXPECT_EQ(body->Health, hit);
    }
}

TEST_F(TriggerTest, TheFinishZoneEndsTheLevelOnce)
{
    auto* finish = world.CreateObject("Finish")->AddComponent<Verdalune::LevelCompleteTrigger>();
    EXPECT_FALSE(finish->IsTriggered());
    finish->OnTriggerEnter(*playerCollider);
    finish->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(finish->IsTriggered());
}
} // namespace
