/*
 * Tests the frame-driven job queue. A manager makes one job call per step, repeats a job until it
 * returns true and then moves on to the next, while the shared scenario steps the started managers
 * in automatic mode once per frame. The fixture's jobs write their names into a journal, and Take
 * hands over the entries and empties it, so an expectation covers only what ran since the previous
 * Take. The last test uses the job objects alone, without a manager.
 */
#include "framework/tasks/KorTaskManager.h"
#include "common/KorEngineFixture.h"
#include "framework/tasks/KorTaskManagerScenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvane;

namespace
{
class KorTaskManagerTest : public KorEngineFixture
{
protected:
    /// A job that writes its name and finishes on its first call.
    TaskProcess0 Step(const std::string& aName)
    {
        // The name is captured by value because the job runs in later frames, after the argument
        // is gone.
        return [this, aName]
        {
            journal.push_back(aName);
            return true;
        };
    }

    /// A job that writes its name each call and finishes on the aCalls-th call.
    TaskProcess0 Steps(const std::string& aName, int aCalls)
    {
        // The counter is shared so that copies of the callback count down together. It needs
        // aCalls of at least 1 and serves one pass only: called again after reaching 0 it goes
        // negative and never reports the end.
        auto left = std::make_shared<int>(aCalls);
        return [this, aName, left]
        {
            journal.push_back(aName);
            return --*left == 0;
        };
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }

    void Frames(int aCount, float aSeconds = 0.1f)
    {
        for (int i = 0; i < aCount; ++i)
            Frame(aSeconds);
    }

    std::vector<std::string> journal;
};
} // namespace

TEST_F(KorTaskManagerTest, ScenarioIsMadeOnceAtPriorityMinusOne)
{
    KorTaskManagerScenario& scenario = KorTaskManager::Scenario();
    EXPECT_EQ(&KorTaskManager::Scenario(), &scenario);
    EXPECT_EQ(scenario.Name(), "Task Manager Scenario");
    EXPECT_EQ(KorEngine::Get<KorTaskManagerScenario>(), &scenario);

    struct Marker : KorScenario
    {
        explicit Marker(std::vector<std::string>& aJournal) : KorScenario("Menu"), journal(&aJournal) {}
        std::vector<std::string>* journal;
        void Execute() override { journal->push_back("menu"); }
    };
    // Marker joins after the task scenario already exists and yet runs first in the frame:
    // priority 0 goes ahead of minus one, whatever the order of adding.
    KorEngine::Add(std::make_shared<Marker>(journal), 0);
    auto manager = KorTaskManager::Do();
    manager->Task(Step("task"));
    Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"menu", "task"}));
}

TEST_F(KorTaskManagerTest, JobsRunOneAfterAnotherThenTheManagerFinishesOnce)
{
    auto manager = KorTaskManager::Do();
    int finished = 0;
    int completed = 0;
    manager->EventFinished.Add(
        [&](KorTaskManager& aManager)
        {
            EXPECT_EQ(&aManager, manager.get());
            // The manager has already stopped when the event fires, so a handler sees it as not
            // started.
            EXPECT_FALSE(aManager.IsStarted());
            ++finished;
        });
    manager->Task(Steps("a", 2))
        .InstantTask([this] { journal.push_back("b"); })
        .OnComplete([&] { ++completed; });
    EXPECT_TRUE(manager->IsStarted());
    EXPECT_EQ(manager->TaskCount(), 1); // a is current, b is queued
    // The calls a, a, b need three frames; the spare ones show that the finish is not announced
    // again.
    Frames(5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(KorTaskManager::Scenario().Contains(*manager));

    // The callback was cleared; the event stays subscribed. Adding a job starts it again.
    manager->Task(Step("c"));
    Frames(3);
    EXPECT_EQ(Take(), std::vector<std::string>{"c"});
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(completed, 1);
}

TEST_F(KorTaskManagerTest, CycledManagerLoopsItsJobs)
{
    auto manager = KorTaskManager::Do(true);
    manager->Task(Step("A")).Task(Step("B"));
    // One job runs per frame, so five frames make two full rounds and the start of a third.
    Frames(5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "B", "A", "B", "A"}));
    EXPECT_TRUE(manager->IsStarted());
}

TEST_F(KorTaskManagerTest, JobIgnoringTheCycleRunsOnceInACycledManager)
{
    auto manager = KorTaskManager::Do(true);
    // The true flag drops the job after its first run: three jobs in the first round and two in
    // each later one, 3 + 2 + 2 = 7 frames.
    manager->Task(Step("A")).Task(Step("once"), true).Task(Step("B"));
    Frames(7);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "once", "B", "A", "B", "A", "B"}));
}

TEST_F(KorTaskManagerTest, DelayWaitsForAccumulatedFrameTime)
{
    auto manager = KorTaskManager::Do();
    manager->Delay(0.5f).Task(Step("after"));
    int frame = 0;
    manager->EventFinished.Add([&](KorTaskManager&) { journal.push_back("finished"); });
    // The loop ends as soon as anything is written, and ++frame still runs after that last frame,
    // which is why the check below uses frame - 1. Steps of 0.125 add up to 0.5 exactly, without
    // rounding.
    for (frame = 1; frame <= 6 && journal.empty(); ++frame)
        Frame(0.125f);
    // Frame 4 brings the sum to 0.5 and ends the delay; the job runs on frame 5.
    EXPECT_EQ(frame - 1, 5);
    EXPECT_EQ(Take(), std::vector<std::string>{"after"});
}

TEST_F(KorTaskManagerTest, ZeroDelayFinishesOnItsFirstCall)
{
    auto manager = KorTaskManager::Do();
    manager->Delay(0).Task(Step("next"));
    // A zero delay is over at once but still takes a frame of its own, so the next job has to wait
    // for the second frame.
    Frame(0);
    EXPECT_TRUE(journal.empty());
    Frame(0);
    EXPECT_EQ(Take(), std::vector<std::string>{"next"});
}

TEST_F(KorTaskManagerTest, BrokenDelayDoesNotShortenTheNextOne)
{
    auto manager = KorTaskManager::Do();
    manager->Delay(1).Delay(1).Task(Step("done"));
    Frames(3, 0.25f); // 0.75 s into the first delay
    manager->Break();
    // The 0.75 s already gathered must go with the broken delay. If it were kept, the second delay
    // would end after a single frame; instead it takes 4 * 0.25 = 1 s and the job runs on the
    // fifth.
    Frames(4, 0.25f); // the second delay needs its own full second
    EXPECT_TRUE(journal.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(Take(), std::vector<std::string>{"done"});
}

TEST_F(KorTaskManagerTest, UrgentJobRunsRightAfterTheCurrentOne)
{
    auto manager = KorTaskManager::Do();
    manager->Task(Steps("A", 2)).Task(Step("old"));
    Frame(0.1f);
    // An urgent job goes to the head of the queue, so the one added last runs first. After A's
    // second call the order is the zero delay, first, urgent, old, last; the delay takes a frame
    // but writes nothing.
    manager->UrgentTask(Step("urgent")).UrgentInstantTask([this] { journal.push_back("first"); });
    manager->UrgentDelay(0).Task(Step("last"));
    Frames(7);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "A", "first", "urgent", "old", "last"}));
}

TEST_F(KorTaskManagerTest, KillStopsAtOnceWithoutFinishing)
{
    auto manager = KorTaskManager::Do();
    int finished = 0;
    manager->EventFinished.Add([&](KorTaskManager&) { ++finished; });
    manager->Task(Steps("A", 3)).Task(Step("B"));
    Frame(0.1f);
    // A is cut off after one of its three calls and B is dropped with the queue. The frames that
    // follow would reveal either of them still running.
    manager->Kill();
    EXPECT_FALSE(manager->IsStarted());
    EXPECT_EQ(manager->TaskCount(), 0);
    Frames(3);
    EXPECT_EQ(Take(), std::vector<std::string>{"A"});
    EXPECT_EQ(finished, 0);
}

TEST_F(KorTaskManagerTest, StoppedManagerLeavesTheScenarioAndReturnsOnce)
{
    auto manager = KorTaskManager::Do(true);
    manager->Task(Step("A"));
    KorTaskManagerScenario& scenario = KorTaskManager::Scenario();
    EXPECT_TRUE(scenario.Contains(*manager));
    manager->Stop();
    EXPECT_FALSE(scenario.Contains(*manager));
    Frames(2);
    EXPECT_TRUE(journal.empty());
    manager->Start();
    // A second Start must not list the manager twice: it would then be stepped twice per frame and
    // the two frames below would write four entries instead of two.
    manager->Start();
    EXPECT_EQ(scenario.ManagerCount(), 1u);
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "A"}));
}

TEST_F(KorTaskManagerTest, AStepThatStopsAnEarlierManagerRunsEveryOtherOnceThatFrame)
{
    // Listed first, second, third; driven third first. The third stops the first and the second
    // stops itself: the list shifts under the walk both times.
    auto first = KorTaskManager::Do(true);
    auto second = KorTaskManager::Do(true);
    auto third = KorTaskManager::Do(true);
    first->Task(Step("first"));
    second->Task(
        [this, &second]
        {
            journal.push_back("second");
            second->Stop();
            return true;
        });
    third->Task(
        [this, &first]
        {
            journal.push_back("third");
            first->Stop();
            return true;
        });
    // By the time first's turn would come it is already stopped, so it writes nothing, while
    // second still gets its one turn.
    Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"third", "second"}));
    Frame(0.1f);
    EXPECT_EQ(Take(), std::vector<std::string>{"third"});
}

TEST_F(KorTaskManagerTest, PausedManagerKeepsItsPlace)
{
    auto manager = KorTaskManager::Do();
    manager->Task(Step("A")).Task(Step("B"));
    Frame(0.1f);
    manager->SetPaused(true);
    // Paused frames must neither run B nor lose it.
    Frames(3);
    EXPECT_EQ(Take(), std::vector<std::string>{"A"});
    manager->SetPaused(false);
    Frame(0.1f);
    EXPECT_EQ(Take(), std::vector<std::string>{"B"});
}

TEST_F(KorTaskManagerTest, ManualModeRunsOnlyWhenTheOwnerSaysSo)
{
    auto manager = KorTaskManager::Do();
    manager->SetUpdateMode(UpdateMode::Manual).Task(Step("A")).Task(Step("B"));
    EXPECT_FALSE(KorTaskManager::Scenario().Contains(*manager));
    Frames(3);
    EXPECT_TRUE(journal.empty());
    // One Execute is one step, just as one frame is in automatic mode, so A runs and B stays
    // queued.
    manager->Execute();
    EXPECT_EQ(Take(), std::vector<std::string>{"A"});
    // Back to automatic while started: the scenario drives it from now on.
    manager->SetUpdateMode(UpdateMode::Auto);
    EXPECT_TRUE(KorTaskManager::Scenario().Contains(*manager));
    Frame(0.1f);
    EXPECT_EQ(Take(), std::vector<std::string>{"B"});
    manager->SetUpdateMode(UpdateMode::Manual);
    EXPECT_FALSE(KorTaskManager::Scenario().Contains(*manager));
}

TEST_F(KorTaskManagerTest, ArgumentsArePassedAndReleasedJobsLetThemGo)
{
    auto manager = KorTaskManager::Do();
    auto payload = std::make_shared<int>(7);
    // Watches the payload without owning it, so it expires when the last copy of the argument is
    // released.
    std::weak_ptr<int> watch = payload;
    manager->Task<std::shared_ptr<int>, std::string>(
        [this](std::shared_ptr<int> aValue, std::string aText)
        {
            journal.push_back(aText + std::to_string(*aValue));
            return true;
        },
        payload, "value ");
    // Five values fill the five parameters; the true after them is the separate flag for ignoring
    // the cycle.
    manager->InstantTask<int, int, int, int, int>([this](int a, int b, int c, int d, int e)
                                                  { journal.push_back(std::to_string(a + b + c + d + e)); },
                                                  1, 2, 3, 4, 5, true);
    payload.reset();
    EXPECT_FALSE(watch.expired()); // held by the queued job
    Frames(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"value 7", "15"}));
    // The manager itself is still held here, so the payload was let go by the finished job and not
    // by the manager's destruction.
    EXPECT_TRUE(watch.expired());
}

TEST_F(KorTaskManagerTest, JobMayBreakOrKillItsOwnManager)
{
    auto manager = KorTaskManager::Do();
    manager
        ->Task(
            [&]
            {
                journal.push_back("breaker");
                manager->Break(); // moves on at once: the job's own result no longer counts
                return true;
            })
        .Task(Step("second"))
        .Task(
            [&]
            {
                journal.push_back("killer");
                manager->Kill();
                // False would normally ask for another call, but Kill has already ended the
                // manager, so the fourth frame writes nothing.
                return false;
            });
    Frames(4);
    EXPECT_EQ(Take(), (std::vector<std::string>{"breaker", "second", "killer"}));
    EXPECT_FALSE(manager->IsStarted());
}

TEST_F(KorTaskManagerTest, FinishedManagerNobodyHoldsIsFreedAfterItsStep)
{
    std::weak_ptr<KorTaskManager> watch;
    {
        auto manager = KorTaskManager::Do();
        manager->Task(Step("alone"));
        watch = manager;
    }
    EXPECT_FALSE(watch.expired()); // the scenario keeps a running manager alive
    Frames(3);
    EXPECT_EQ(Take(), std::vector<std::string>{"alone"});
    // Finishing takes the manager off the scenario's list, and after the block above that was its
    // last owner.
    EXPECT_TRUE(watch.expired());
}

TEST_F(KorTaskManagerTest, KillAllKillsEveryListedManager)
{
    auto first = KorTaskManager::Do(true);
    auto second = KorTaskManager::Do(true);
    first->Task(Step("1"));
    second->Task(Step("2"));
    // Both managers are cycled and would go on writing in every frame, so a silent journal
    // afterwards shows that neither was passed over.
    KorTaskManager::Scenario().KillAll();
    EXPECT_EQ(KorTaskManager::Scenario().ManagerCount(), 0u);
    EXPECT_FALSE(first->IsStarted());
    EXPECT_FALSE(second->IsStarted());
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST(KorTask, ExecuteAndRelease)
{
    int calls = 0;
    KorTask<int> task(true);
    // With a limit of 2 the first call compares 1 >= 2 and asks to be repeated; the second
    // compares 2 >= 2 and finishes.
    task.SetProcess([&](int aLimit) { return ++calls >= aLimit; }).SetArguments(2);
    EXPECT_TRUE(task.IgnoreCycle());
    EXPECT_FALSE(task.Execute());
    EXPECT_TRUE(task.Execute());
    task.Release();
    EXPECT_TRUE(task.Execute()); // no callback left: counts as finished
    EXPECT_EQ(calls, 2);

    // An instant job's callback returns nothing, so a single Execute counts as finished.
    KorInstantTask<> instant;
    instant.SetProcess([&] { ++calls; });
    EXPECT_TRUE(instant.Execute());
    EXPECT_EQ(calls, 3);
}
