/*
 * Checks when a trigger collider tells its object's components that a character controller has
 * entered it. Test zones pair a trigger box with a probe that writes down the name of whoever
 * comes in; a test places or moves controllers, runs a physics step and then reads the probe.
 * Entries come from the step, not from the move that caused them. Later tests cover switching off,
 * destruction, failing handlers and the two frame stages that split the work of a step.
 */
#include "PhysicsTestWorld.h"

#include "platform/app/FrameHooks.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Platform;

namespace PhysicsTest
{
/// Writes down every trigger entry it is told of.
class TriggerProbe : public Component
{
    PLATFORM_COMPONENT(TriggerProbe, Component)

public:
    std::vector<std::string> entered;
    // Not owned: the vector has to live for as long as steps may still raise entries on the probe.
    std::vector<std::string>* journal = nullptr; // shared by several probes, "zone:other"
    bool deactivateOnEnter = false;
    bool throwOnEnter = false;

    void OnTriggerEnter(Collider& aOther) override
    {
        // The entry is written down before the probe deactivates its object or throws, so a test
        // can count the call even when the handler then fails.
        entered.push_back(aOther.Object().Name());
        if (journal != nullptr)
            journal->push_back(Object().Name() + ":" + aOther.Object().Name());
        if (deactivateOnEnter)
            Object().SetActive(false);
        if (throwOnEnter)
            throw std::runtime_error("probe failure");
    }
};
} // namespace PhysicsTest

PLATFORM_DEFINE_TYPE(PhysicsTest::TriggerProbe, "PhysicsTest.TriggerProbe")

namespace
{
using PhysicsTest::TriggerProbe;

// The log is declared before the scene, so it exists before the scene is built and is destroyed
// after it.
class Triggers : public ::testing::Test
{
protected:
    PhysicsTest::LogRecorder log;
    PhysicsTest::Scene scene;

    /// A trigger box with a probe beside it.
    TriggerProbe* Zone(const std::string& aName, const Vector3& aPosition, const Vector3& aSize = {2, 2, 2})
    {
        // The box is centred on aPosition, so the default size reaches 1 unit to each side: a zone
        // at x = 3 covers 2 to 4. The probe has to sit on the same object as the box to hear its
        // entries.
        BoxCollider* box = scene.Box(aName, aPosition, aSize);
        box->isTrigger = true;
        return box->Object().AddComponent<TriggerProbe>();
    }

    // Finds the entries and raises them before it returns, so the probes can be read right after
    // it.
    void Step() { scene.physics.Step(0.02f); }
};
} // namespace

TEST_F(Triggers, FireOnceOnEntryAndNotAgainWhileInside)
{
    scene.Ground();
    TriggerProbe* zone = Zone("Finish", {3, 1, 0});
    CharacterController* player = scene.Controller({0, 0, 0});
    player->Move({0, -0.1f, 0});
    Step();
    EXPECT_TRUE(zone->entered.empty());

    // The zone covers x from 2 to 4, and this move takes the player from 0 to 2.5, inside it.
    player->Move({2.5f, -0.1f, 0});
    EXPECT_TRUE(zone->entered.empty()) << "entries are raised by the step, not by the move";
    Step();
    EXPECT_EQ(zone->entered, std::vector<std::string>{"Player"});
    // Ten moves of 0.02 take the player from 2.5 to 2.7, still inside: movement within the zone
    // must not count as entering.
    for (int i = 0; i < 10; ++i)
    {
        player->Move({0.02f, -0.1f, 0});
        Step();
    }
    EXPECT_EQ(zone->entered.size(), 1u) << "staying inside raises nothing";

    // From 2.7 to 7.7 is outside and the way back ends at 2.7. The step in between is what lets
    // the world see the player gone; the test doesn't cover leaving and returning between two
    // steps.
    player->Move({5, -0.1f, 0});
    Step();
    player->Move({-5, -0.1f, 0});
    Step();
    EXPECT_EQ(zone->entered.size(), 2u) << "leaving and coming back is a new entry";
}

TEST_F(Triggers, EveryEnabledComponentOfTheTriggersObjectHearsIt)
{
    TriggerProbe* first = Zone("Zone", {0, 0, 0});
    auto* second = first->Object().AddComponent<TriggerProbe>();
    auto* off = first->Object().AddComponent<TriggerProbe>();
    off->SetEnabled(false);
    scene.Controller({0, -1, 0});
    Step();
    EXPECT_EQ(first->entered.size(), 1u);
    EXPECT_EQ(second->entered.size(), 1u);
    EXPECT_TRUE(off->entered.empty());
}

TEST_F(Triggers, OnlyControllersSetThemOff)
{
    TriggerProbe* zone = Zone("Zone", {0, 0, 0});
    // A plain box, a sphere and a second trigger all overlap the zone, and none of them may raise
    // an entry.
    scene.Box("Crate", {0, 0, 0}, {1, 1, 1});
    scene.Object("Ball", {0.5f, 0, 0})->AddComponent<SphereCollider>();
    BoxCollider* other = scene.Box("OtherZone", {0, 0, 0}, {1, 1, 1});
    other->isTrigger = true;
    Step();
    EXPECT_TRUE(zone->entered.empty());
}

TEST_F(Triggers, EachControllerEntersOnItsOwn)
{
    // The zone is 6 wide and covers x from -3 to 3, so both controllers start inside and enter in
    // the same step.
    TriggerProbe* zone = Zone("Zone", {0, 0, 0}, {6, 2, 2});
    scene.Controller({-2, -1, 0}, "A");
    scene.Controller({2, -1, 0}, "B");
    Step();
    EXPECT_EQ(zone->entered, (std::vector<std::string>{"A", "B"}));
    Step();
    EXPECT_EQ(zone->entered.size(), 2u);
}

TEST_F(Triggers, SimultaneousEntriesGoInTheOrderTheCollidersJoined)
{
    std::vector<std::string> journal;
    // Names and places run against the order of joining, so only that order can explain the result.
    for (const char* name : {"Z", "M", "A"})
        Zone(name, {name[0] == 'Z' ? 1.0f : (name[0] == 'M' ? 0.0f : -1.0f), 0, 0}, {4, 2, 2})->journal =
            &journal;
    scene.Controller({0, -1, 0}, "Q");
    scene.Controller({0.2f, -1, 0}, "P");
    Step();
    // All three zones overlap x = 0 to 0.2, where both controllers stand. The order goes by
    // trigger first, then by controller within each trigger, both in order of creation.
    EXPECT_EQ(journal, (std::vector<std::string>{"Z:Q", "Z:P", "M:Q", "M:P", "A:Q", "A:P"}));
}

TEST_F(Triggers, SwitchingEitherSideOffAndOnCountsAsANewEntry)
{
    TriggerProbe* zone = Zone("Zone", {0, 0, 0});
    CharacterController* player = scene.Controller({0, -1, 0});
    Step();
    ASSERT_EQ(zone->entered.size(), 1u);

    auto* trigger = zone->Object().GetComponent<BoxCollider>();
    // The step taken while the trigger is off ends the overlap, so the player standing still
    // counts as new once the trigger is back. The same holds below for the player's object.
    trigger->SetEnabled(false);
    Step();
    EXPECT_EQ(zone->entered.size(), 1u) << "a disabled trigger hears nothing";
    trigger->SetEnabled(true);
    Step();
    EXPECT_EQ(zone->entered.size(), 2u);

    player->Object().SetActive(false);
    Step();
    player->Object().SetActive(true);
    Step();
    EXPECT_EQ(zone->entered.size(), 3u);
}

TEST_F(Triggers, AHandlerMayDeactivateItsObjectAndTheRestStillRun)
{
    TriggerProbe* gem = Zone("Gem", {0, 0, 0});
    gem->deactivateOnEnter = true;
    // Added after the probe that deactivates the object, so its turn comes when the trigger is
    // already gone.
    auto* afterGem = gem->Object().AddComponent<TriggerProbe>();
    TriggerProbe* other = Zone("Other", {0.5f, 0, 0});
    scene.Controller({0, -1, 0});
    Step();
    EXPECT_EQ(gem->entered.size(), 1u);
    EXPECT_TRUE(afterGem->entered.empty()) << "its trigger left the world with the object";
    EXPECT_FALSE(gem->Object().ActiveSelf());
    EXPECT_EQ(other->entered.size(), 1u);
    Step();
    EXPECT_EQ(gem->entered.size(), 1u);
}

TEST_F(Triggers, AFailingHandlerIsReportedAndTheOthersRun)
{
    TriggerProbe* zone = Zone("Zone", {0, 0, 0});
    zone->throwOnEnter = true;
    auto* next = zone->Object().AddComponent<TriggerProbe>();
    scene.Controller({0, -1, 0});
    Step();
    EXPECT_EQ(next->entered.size(), 1u);
    // The error has to name the callback, the object and the exception's text, and be logged once.
    EXPECT_EQ(log.Count(LogSeverity::Error, {"OnTriggerEnter", "Zone", "probe failure"}), 1u);
}

TEST_F(Triggers, DestroyedCollidersLeaveNoTrace)
{
    TriggerProbe* zone = Zone("Zone", {0, 0, 0});
    CharacterController* player = scene.Controller({0, -1, 0});
    Step();
    scene.world.Destroy(player->Object());
    // Destroy is followed by a flush, so the collider is gone before the next step.
    scene.world.FlushDestroyed();
    Step();
    CharacterController* again = scene.Controller({0, -1, 0}, "Again");
    Step();
    // Read before the zone is destroyed below, since the probe goes with its object.
    EXPECT_EQ(zone->entered, (std::vector<std::string>{"Player", "Again"}));
    scene.world.Destroy(zone->Object());
    scene.world.FlushDestroyed();
    again->Move({0.1f, 0, 0});
    Step();
    // The one collider left is the second controller.
    EXPECT_EQ(scene.physics.ColliderCount(), 1u);
}

TEST_F(Triggers, TheFrameLoopStepsPhysicsAndRaisesEntriesInTheirStages)
{
    TriggerProbe* zone = Zone("Zone", {0, 0, 0});
    CharacterController* player = scene.Controller({5, -1, 0});
    // The player starts outside the zone and is placed in it through its transform, so the entry
    // has to be found without a call to Move.
    player->GetTransform().SetPosition({0, 0, 0});
    FrameHooks::Run(FrameStage::PhysicsStep);
    EXPECT_TRUE(zone->entered.empty()) << "found in the physics step";
    FrameHooks::Run(FrameStage::TriggerEvents);
    EXPECT_EQ(zone->entered.size(), 1u) << "raised in the trigger stage";
}

TEST(TriggerHooks, APhysicsWorldLeavesTheFrameLoopWithIt)
{
    PhysicsTest::LogRecorder log;
    World world;
    auto physics = std::make_unique<PhysicsWorld>(world);
    physics.reset();
    // The world took part in the frame loop while it lived. Had it left a hook behind, these two
    // stages would call into a destroyed object.
    FrameHooks::Run(FrameStage::PhysicsStep);
    FrameHooks::Run(FrameStage::TriggerEvents);
    EXPECT_EQ(log.Count(LogSeverity::Error, {}), 0u);
}
