/*
 * Checks calls that run an action after a delay. KorDelayed::Call hands the action to a scenario
 * that is created on first use and placed in the engine root; each Frame lets that scenario walk
 * its calls from the newest to the oldest, count their delays down and run those that are due,
 * once. The returned handle can kill a call or switch it to unscaled time. Several tests let
 * actions schedule, kill or remove things during that walk.
 */
#include "framework/core/KorDelayed.h"
#include "common/KorEngineFixture.h"
#include "framework/core/KorDelayedCallScenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvane;

using KorDelayedTest = KorEngineFixture;

TEST_F(KorDelayedTest, ScenarioIsMadeOnceInTheRootAtPriorityMinusOne)
{
    // FindScenario just looks and leaves the root as it is, while Scenario() creates what is
    // missing and afterwards returns the same object.
    EXPECT_EQ(KorDelayed::FindScenario(), nullptr);
    KorDelayedCallScenario& scenario = KorDelayed::Scenario();
    EXPECT_EQ(&KorDelayed::Scenario(), &scenario);
    EXPECT_EQ(scenario.Name(), "Delayed Call Scenario");
    EXPECT_EQ(KorEngine::Get<KorDelayedCallScenario>(), &scenario);

    // Priority -1: below a scenario at 0, above one at -2.
    std::vector<std::string> order;
    struct Marker : KorScenario
    {
        Marker(std::string aName, std::vector<std::string>& aOrder) : KorScenario(aName), order(&aOrder) {}
        std::vector<std::string>* order;
        void Execute() override { order->push_back(Name()); }
    };
    KorEngine::Add(std::make_shared<Marker>("zero", order), 0);
    KorEngine::Add(std::make_shared<Marker>("minus-two", order), -2);
    KorDelayed::Call(0, [&] { order.push_back("delayed"); });
    Frame(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "delayed", "minus-two"}));
}

TEST_F(KorDelayedTest, FiresOnceInTheFirstFrameThatReachesTheDelay)
{
    int fired = 0;
    KorDelayed::Call(0.25f, [&] { ++fired; });
    // The steps are powers of two, so 0.125 + 0.0625 + 0.0625 is exactly 0.25 in a float and the
    // boundary case is tested without rounding.
    Frame(0.125f);
    EXPECT_EQ(fired, 0);
    Frame(0.0625f);
    EXPECT_EQ(fired, 0);
    Frame(0.0625f); // exactly 0.25 s now
    EXPECT_EQ(fired, 1);
    Frame(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(KorDelayed::Scenario().CallCount(), 0u);
}

TEST_F(KorDelayedTest, UnscaledCallIgnoresAPausedTimeScale)
{
    int scaled = 0;
    int unscaled = 0;
    KorDelayed::Call(0.25f, [&] { ++scaled; });
    KorDelayed::Call(0.25f, [&] { ++unscaled; })->SetUpdate(true);
    // At scale 0 the scaled call gets no time at all, while the unscaled one gets 0.125 a frame
    // and is due in the second of the three frames. The third shows that it does not repeat.
    Platform::Time::SetTimeScale(0);
    for (int i = 0; i < 3; ++i)
        Frame(0.125f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(KorDelayedTest, ZeroDelayRunsInTheNextPass)
{
    int fired = 0;
    KorDelayed::Call(0, [&] { ++fired; });
    // A negative delay counts as already due, just like zero, but even so nothing runs inside Call
    // itself.
    KorDelayed::Call(-1, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    Frame(0);
    EXPECT_EQ(fired, 2);
}

TEST_F(KorDelayedTest, CallScheduledByAFiringActionRunsOneFrameLater)
{
    std::vector<int> frames;
    int frame = 0;
    // The outer action runs in frame 1 and schedules the inner one, which has to wait for frame 2
    // even with a delay of 0. Otherwise an action that reschedules itself could keep the walk from
    // ending.
    KorDelayed::Call(0,
                     [&]
                     {
                         frames.push_back(frame);
                         KorDelayed::Call(0, [&] { frames.push_back(frame); });
                     });
    for (frame = 1; frame <= 3; ++frame)
        Frame(0.1f);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST_F(KorDelayedTest, KillUnschedulesAndIsHarmlessAfterFiring)
{
    int fired = 0;
    auto killed = KorDelayed::Call(0.1f, [&] { ++fired; });
    killed->Kill();
    EXPECT_EQ(KorDelayed::Scenario().CallCount(), 0u);
    auto done = KorDelayed::Call(0, [&] { ++fired; });
    Frame(0.5f);
    EXPECT_EQ(fired, 1);
    // The handle keeps the finished call object alive, so killing it late, even twice, has to do
    // nothing.
    done->Kill();
    done->Kill();
    Frame(0.5f);
    EXPECT_EQ(fired, 1);
}

TEST_F(KorDelayedTest, CallKilledByAnotherActionInTheSameWalkDoesNotRun)
{
    std::vector<std::string> fired;
    // The walk runs from the last scheduled to the first: "killer" comes before "victim".
    auto victim = KorDelayed::Call(0, [&] { fired.push_back("victim"); });
    KorDelayed::Call(0,
                     [&]
                     {
                         fired.push_back("killer");
                         victim->Kill();
                     });
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(fired, std::vector<std::string>{"killer"});
}

TEST_F(KorDelayedTest, ActionMayKillItsOwnCall)
{
    int fired = 0;
    // Declared ahead of the call because the action captures it by reference and reads it when the
    // frame runs, after the assignment.
    std::shared_ptr<DelayedCall<>> self;
    self = KorDelayed::Call(0,
                            [&]
                            {
                                ++fired;
                                self->Kill();
                            });
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(KorDelayedTest, ArgumentsAreStoredAtSchedulingTime)
{
    std::string text;
    std::string word = "coin";
    KorDelayed::Call(
        0.1f, [&](std::string aWord, int aCount) { text += aWord + "x" + std::to_string(aCount); }, word, 3);
    KorDelayed::Call(
        0.1f, [&](int a, int b, int c, int d) { text += ":" + std::to_string(a + b + c + d); }, 1, 2, 3, 4);
    word = "changed";
    Frame(0.1f);
    EXPECT_EQ(text, ":10coinx3"); // the later call runs first
}

TEST_F(KorDelayedTest, NewRootGetsANewScenario)
{
    int fired = 0;
    KorDelayed::Call(0, [&] { ++fired; });
    KorEngine::ResetForTests();
    EXPECT_EQ(KorDelayed::FindScenario(), nullptr);
    KorDelayed::Call(0, [&] { ++fired; });
    EXPECT_EQ(KorEngine::Get<KorDelayedCallScenario>(), KorDelayed::FindScenario());
    Frame(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST(DelayedCall, UpdateCountsDownAndFiresOnce)
{
    int fired = 0;
    DelayedCall<int> call;
    call.SetProcess([&](int aAmount) { fired += aAmount; }).SetArgumens(5);
    call.delay = 0.3f;
    EXPECT_FALSE(call.Update(0.2f));
    // 0.3 - 0.2 leaves 0.1, and the second 0.2 goes past it, so the action adds its 5 here.
    EXPECT_TRUE(call.Update(0.2f));
    EXPECT_TRUE(call.Update(0.2f)); // done stays done, without running again
    EXPECT_EQ(fired, 5);
}

TEST_F(KorDelayedTest, CallsScheduledWhileTheRootIsLockedSurvive)
{
    int fired = 0;
    KorEngine::Scenario().Lock();
    KorDelayed::Call(0, [&] { ++fired; }); // the scenario itself waits for the unlock
    KorEngine::Scenario().Unlock();
    Frame(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(KorDelayedTest, AnActionThatRemovesTheScenarioEndsTheWalk)
{
    // The last scheduled call fires first; it takes the scenario (and every call) out of the root.
    int firedEarlier = 0;
    KorDelayed::Call(0, [&] { ++firedEarlier; });
    // The action removes the scenario whose walk is running it, so the walk has to notice this and
    // stop before the older call.
    KorDelayed::Call(0, [] { KorEngine::Remove(KorDelayed::FindScenario()); });
    Frame(0.1f);
    EXPECT_EQ(firedEarlier, 0) << "an unscheduled call must not run";
    EXPECT_EQ(KorEngine::Get<KorDelayedCallScenario>(), nullptr);
    int firedLater = 0;
    KorDelayed::Call(0, [&] { ++firedLater; }); // a new scenario takes over
    Frame(0.1f);
    EXPECT_EQ(firedLater, 1);
}
