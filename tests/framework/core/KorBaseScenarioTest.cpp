/*
 * Checks how a scenario orders, skips and defers the calls to its systems. Probes write
 * "label:event" lines into a shared journal; a test adds them, empties the journal with Take() to
 * drop the set-up events, runs one or more passes and compares what was written. The last two
 * tests leave that fixture and go through KorEngine, to check that it forwards to its root
 * scenario and that the root can be replaced, even in the middle of a pass.
 */
#include "ScenarioProbe.h"
#include "common/KorEngineFixture.h"
#include "framework/core/KorEngine.h"
#include "framework/core/KorScenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvane;
using CoreTest::FastRunner;
using CoreTest::Probe;
using CoreTest::Runner;

namespace
{
using Journal = std::vector<std::string>;

class KorBaseScenarioTest : public ::testing::Test
{
protected:
    // The scenario is the owner once this returns; the raw pointer is good only while the
    // scenario, or a pointer handed back by Remove, keeps the probe alive.
    Probe* Add(const std::string& aLabel, int aPriority)
    {
        auto probe = std::make_shared<Probe>(aLabel, journal);
        scenario.Add(probe, aPriority);
        return probe.get();
    }

    // Swapping leaves the journal empty, so each check sees only the events since the previous
    // one.
    Journal Take()
    {
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    KorScenario scenario{"Test"};
    Journal journal;
};
} // namespace

TEST_F(KorBaseScenarioTest, HighestPriorityRunsFirstAndLaterAddedWinsTies)
{
    Add("98", 98);
    Add("100", 100);
    Add("99", 99);
    Add("tie-first", 50);
    Add("tie-second", 50);
    Take();
    scenario.Execute();
    // The order fits a list kept in ascending priority and walked from its back: an equal priority
    // goes in after the existing one, so the walk meets tie-second before tie-first.
    EXPECT_EQ(Take(), (Journal{"100:execute", "99:execute", "98:execute", "tie-second:execute",
                               "tie-first:execute"}));
}

TEST_F(KorBaseScenarioTest, EveryPassWalksItsOwnListInTheSameOrder)
{
    Add("low", 1);
    Add("high", 2);
    Take();
    // Disable must follow the four frame passes here, because a disabled scenario would skip them
    // and leave their journals empty.
    const std::vector<std::pair<std::string, void (KorBaseScenario::*)()>> passes = {
        {"initialize", &KorBaseScenario::Initialize}, {"deinitialize", &KorBaseScenario::Deinitialize},
        {"execute", &KorBaseScenario::Execute},       {"fixed", &KorBaseScenario::ExecuteFixed},
        {"late", &KorBaseScenario::ExecuteLate},      {"cleanup", &KorBaseScenario::Cleanup},
        {"disable", &KorBaseScenario::Disable},       {"enable", &KorBaseScenario::Enable},
        {"reset", &KorBaseScenario::Reset},
    };
    for (const auto& [name, pass] : passes)
    {
        (scenario.*pass)();
        EXPECT_EQ(Take(), (Journal{"high:" + name, "low:" + name})) << name;
    }
}

TEST_F(KorBaseScenarioTest, DisabledScenarioSkipsOnlyTheFramePasses)
{
    Add("p", 0);
    scenario.Disable();
    EXPECT_FALSE(scenario.IsEnabled());
    Take();
    scenario.Execute();
    scenario.ExecuteFixed();
    scenario.ExecuteLate();
    scenario.Cleanup();
    EXPECT_TRUE(Take().empty());
    scenario.Initialize();
    scenario.Deinitialize();
    scenario.Reset();
    EXPECT_EQ(Take(), (Journal{"p:initialize", "p:deinitialize", "p:reset"}));
    // Neither checks the current state first.
    scenario.Disable();
    // The scenario was already disabled, yet the system is told again.
    EXPECT_EQ(Take(), Journal{"p:disable"});
    scenario.Enable();
    scenario.Enable();
    EXPECT_EQ(Take(), (Journal{"p:enable", "p:enable"}));
    scenario.Execute();
    EXPECT_EQ(Take(), Journal{"p:execute"});
}

TEST_F(KorBaseScenarioTest, DisableRunsTheListBeforeTheFlagDrops)
{
    std::vector<bool> enabledSeen;
    struct Watcher : ISystem, IDisableSystem, IEnableSystem
    {
        KorBaseScenario* scenario = nullptr;
        std::vector<bool>* seen = nullptr;
        void AddedToEngine() override {}
        void RemovedFromEngine() override {}
        void Disable() override { seen->push_back(scenario->IsEnabled()); }
        void Enable() override { seen->push_back(scenario->IsEnabled()); }
    };
    auto watcher = std::make_shared<Watcher>();
    watcher->scenario = &scenario;
    watcher->seen = &enabledSeen;
    scenario.Add(watcher, 0);
    scenario.Disable();
    scenario.Enable();
    // Both callbacks see the old state: Disable runs while the flag is still true, and Enable
    // while it is still false.
    EXPECT_EQ(enabledSeen, (std::vector<bool>{true, false}));
}

TEST_F(KorBaseScenarioTest, LockedAdditionsAndRemovalsWaitForTheLastUnlock)
{
    Probe* old = Add("old", 5);
    Take();
    scenario.Lock();
    // Locks nest: two calls need two unlocks, and the first Unlock below must apply nothing.
    scenario.Lock();
    Add("new", 1);
    // Remove hands the system back at once even though its removal is still waiting.
    EXPECT_EQ(scenario.Remove(old).get(), old);
    scenario.Execute();
    EXPECT_EQ(Take(), Journal{"old:execute"}); // nothing applied, no AddedToEngine yet
    scenario.Unlock();
    EXPECT_TRUE(Take().empty());
    scenario.Unlock();
    EXPECT_FALSE(scenario.IsLocked());
    // Waiting additions are applied before waiting removals.
    EXPECT_EQ(Take(), (Journal{"new:added", "old:removed"}));
    scenario.Execute();
    EXPECT_EQ(Take(), Journal{"new:execute"});
}

TEST_F(KorBaseScenarioTest, AddedAndRemovedWhileLockedEndsRemoved)
{
    scenario.Lock();
    Probe* probe = Add("brief", 0);
    scenario.Remove(probe);
    scenario.Unlock();
    // This depends on additions going first; the other way round, the removal would find nothing
    // listed and the probe would stay.
    EXPECT_EQ(Take(), (Journal{"brief:added", "brief:removed"}));
    EXPECT_EQ(scenario.Get<Probe>(), nullptr);
}

TEST_F(KorBaseScenarioTest, RemoveUnlistsEverywhereAndHandsTheSystemBack)
{
    Probe* probe = Add("p", 0);
    Take();
    // Holding the result keeps the probe alive, so its address can still be passed to Remove again
    // and the probe can join another scenario.
    std::shared_ptr<ISystem> kept = scenario.Remove(probe);
    EXPECT_EQ(kept.get(), probe);
    EXPECT_EQ(Take(), Journal{"p:removed"});
    scenario.Execute();
    scenario.Initialize();
    EXPECT_TRUE(Take().empty());
    // Not listed: left alone.
    EXPECT_EQ(scenario.Remove(probe), nullptr);
    EXPECT_TRUE(Take().empty());
    // It can move to another scenario.
    KorScenario other("Other");
    other.Add(kept, 3);
    other.Execute();
    EXPECT_EQ(Take(), (Journal{"p:added", "p:execute"}));
}

TEST_F(KorBaseScenarioTest, SameSystemAddedTwiceRunsTwiceAndLeavesAtOnce)
{
    auto probe = std::make_shared<Probe>("twice", journal);
    scenario.Add(probe, 1);
    scenario.Add(probe, 2);
    Take();
    scenario.Execute();
    EXPECT_EQ(Take(), (Journal{"twice:execute", "twice:execute"}));
    scenario.Remove(probe.get());
    scenario.Execute();
    // One Remove takes out both listings but reports the removal once, and the Execute after it
    // adds nothing.
    EXPECT_EQ(Take(), Journal{"twice:removed"});
}

TEST_F(KorBaseScenarioTest, GetFindsTheLowestPriorityOfTheTypeOrDerived)
{
    EXPECT_EQ(scenario.Get<Runner>(), nullptr);
    auto* high = scenario.Add<FastRunner>(10);
    auto* low = scenario.Add<Runner>(-3);
    // Get picks by priority, not by order of adding or exact type: -3 beats 10, although the
    // FastRunner also counts as a Runner, as the lookup after the removal shows.
    EXPECT_EQ(scenario.Get<Runner>(), low);
    EXPECT_EQ(scenario.Get<FastRunner>(), high);
    EXPECT_EQ(scenario.Get<IExecuteSystem>(), low);
    EXPECT_EQ(scenario.Get<Probe>(), nullptr);

    std::shared_ptr<Runner> removed = scenario.Remove<Runner>();
    EXPECT_EQ(removed.get(), low);
    EXPECT_EQ(scenario.Get<Runner>(), high);
    EXPECT_EQ(scenario.Remove<Probe>(), nullptr);
}

TEST_F(KorBaseScenarioTest, SystemRemovingItselfDuringThePassLeavesTheRestAndLivesToTheEnd)
{
    Add("first", 3);
    Probe* leaving = Add("leaving", 2);
    Add("last", 1);
    bool destroyed = false;
    leaving->destroyed = &destroyed;
    // The returned pointer is dropped on the spot, so the running pass itself has to keep the
    // system alive. Once Execute returns, the probe is destroyed and its raw pointer must not be
    // used.
    leaving->onExecute = [&]
    {
        scenario.Remove(leaving);
        EXPECT_FALSE(destroyed);
        leaving->label = "still-alive"; // touching itself after removal must be safe
    };
    Take();
    scenario.Execute();
    EXPECT_TRUE(destroyed);
    // The removal is reported inside the pass, before "last" runs and before the label changes,
    // hence "leaving:removed".
    EXPECT_EQ(Take(), (Journal{"first:execute", "leaving:execute", "leaving:removed", "last:execute"}));
}

TEST_F(KorBaseScenarioTest, SystemAddedBelowTheCurrentPositionShiftsTheWalk)
{
    Add("c", 3);
    Probe* b = Add("b", 2);
    Add("a", 1);
    bool added = false;
    b->onExecute = [&]
    {
        if (!added)
        {
            added = true;
            Add("zero", 0);
        }
    };
    Take();
    // The walk goes by position: c at 2, b at 1. Adding zero at the front turns a, b, c into zero,
    // a, b, c, so position 0 is now zero and a has moved up to 1, which the walk has already
    // passed.
    scenario.Execute();
    // The list grew below b: the last position of the walk now holds "zero", and a waits.
    EXPECT_EQ(Take(), (Journal{"c:execute", "b:execute", "zero:added", "zero:execute"}));
}

TEST_F(KorBaseScenarioTest, WalkSurvivesRemovalsBeyondTheEnd)
{
    Probe* top = Add("top", 3);
    Add("mid", 2);
    Add("bottom", 1);
    // Get returns the lowest priority left, so the three calls empty the list from the front. The
    // walk then steps down to position 1 of an empty list and has to cope with that.
    top->onExecute = [&]
    {
        scenario.Remove(scenario.Get<Probe>()); // bottom
        scenario.Remove(scenario.Get<Probe>()); // mid
        scenario.Remove(top);
    };
    Take();
    scenario.Execute();
    EXPECT_EQ(Take(), (Journal{"top:execute", "bottom:removed", "mid:removed", "top:removed"}));
}

TEST_F(KorBaseScenarioTest, NestedScenariosRunInsideTheirParentsPass)
{
    auto child = std::make_shared<KorScenario>("Child");
    auto inner = std::make_shared<Probe>("inner", journal);
    child->Add(inner, 0);
    scenario.Add(child, 5);
    Add("outer", 1);
    Take();
    scenario.Execute();
    // Priorities compare only within one scenario: the child's 5 beats outer's 1, so inner runs
    // first despite its own 0.
    EXPECT_EQ(Take(), (Journal{"inner:execute", "outer:execute"}));
    child->Disable();
    // Drops the disable event that the child passed on to inner.
    Take();
    scenario.Execute();
    EXPECT_EQ(Take(), Journal{"outer:execute"});
}

using KorEngineScenarioTest = KorEngineFixture;

TEST_F(KorEngineScenarioTest, EngineForwardsToTheRootScenario)
{
    EXPECT_EQ(KorEngine::Scenario().Name(), "Systems");
    auto* runner = KorEngine::Add<Runner>(1);
    EXPECT_EQ(KorEngine::Get<Runner>(), runner);
    KorEngine::Execute();
    KorEngine::Disable();
    KorEngine::Execute();
    KorEngine::Enable();
    KorEngine::Execute();
    // Three Execute calls, but the middle one falls while the engine is disabled.
    EXPECT_EQ(runner->runs, 2);
    EXPECT_EQ(KorEngine::Remove<Runner>().get(), runner);
    EXPECT_EQ(KorEngine::Get<Runner>(), nullptr);

    auto replacement = std::make_shared<KorScenario>("Replacement");
    KorEngine::SetScenario(replacement);
    EXPECT_EQ(&KorEngine::Scenario(), replacement.get());
    KorEngine::SetScenario(nullptr);
    // A null scenario is ignored, so the engine keeps the root it has.
    EXPECT_EQ(&KorEngine::Scenario(), replacement.get());
}

TEST_F(KorEngineScenarioTest, ReplacingTheRootFromASystemKeepsTheRunningRootToTheEndOfItsPass)
{
    Journal journal;
    bool destroyedEarly = false;
    bool destroyed = false;
    auto replacer = std::make_shared<Probe>("replacer", journal);
    auto after = std::make_shared<Probe>("after", journal);
    after->destroyed = &destroyed;
    replacer->onExecute = [&]
    {
        KorEngine::SetScenario(std::make_shared<KorScenario>("Next"));
        // Records, while the old root's pass is still running, whether replacing it has already
        // destroyed the system that is yet to run.
        destroyedEarly = destroyed;
    };
    KorEngine::Add(replacer, 2);
    KorEngine::Add(std::move(after), 1);
    // The test must give up its own references, here and by the move above; otherwise they would
    // keep the systems alive and destroyed could not show when the old root goes.
    replacer.reset();
    KorEngine::Execute();
    EXPECT_FALSE(destroyedEarly);
    // The old root finishes its pass, so "after" still runs, and replacing a root sends its
    // systems no removed event.
    EXPECT_EQ(journal, (Journal{"replacer:added", "after:added", "replacer:execute", "after:execute"}));
    EXPECT_TRUE(destroyed) << "the old root goes once its pass is over";
    EXPECT_EQ(KorEngine::Scenario().Name(), "Next");
}
