/*
 * Checks the timing records of a debug scenario: each added system gets a record with its name,
 * kind and run statistics. Frames fed through Execute fill the records until the averages reset,
 * and at that point the summary becomes the name of the view object.
 */
#include "framework/core/KorDebugScenario.h"
#include "ScenarioProbe.h"
#include "common/KorEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvane;

namespace
{
class MovementSystem : public CoreTest::Runner
{
};

class BusyScenario : public KorScenario
{
public:
    BusyScenario() : KorScenario("Busy") {}
};
} // namespace

using KorDebugScenarioTest = KorEngineFixture;

TEST_F(KorDebugScenarioTest, TimesEachSystemAndWritesTheSummaryWhenAveragesReset)
{
    KorDebugScenario scenario("Gameplay");
    scenario.avgResetDuration = AvgResetDuration::Fast;
    scenario.view = world.CreateObject("Profiler");
    std::vector<std::string> journal;
    auto* movement = scenario.Add<MovementSystem>(2);
    scenario.Add(std::make_shared<CoreTest::Probe>("probe", journal), 1);
    auto* busy = scenario.Add<BusyScenario>(0);

    const KorSystemInfo* info = scenario.Info(*movement);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "Movement");
    EXPECT_EQ(scenario.Info(*busy)->name, "Busy");
    EXPECT_TRUE(info->isExecuteSystem);
    EXPECT_FALSE(info->isInitializeSystem);

    scenario.Initialize();
    // One frame short of the reset: with Fast, 59 runs are still counted and the view keeps its
    // first name.
    for (int i = 0; i < 59; ++i)
        scenario.Execute();
    EXPECT_EQ(movement->runs, 59);
    EXPECT_EQ(info->count, 59);
    EXPECT_LE(info->minimum, info->maximum);
    EXPECT_EQ(scenario.view->Name(), "Profiler");
    scenario.Execute();
    EXPECT_EQ(info->count, 0); // reset after the 60th frame
    const std::string name = scenario.view->Name();
    // The movement runner has no initialize step, hence 2 against 3. The milliseconds vary from
    // run to run, so only the text around them is compared.
    EXPECT_EQ(name.rfind("Gameplay (2 ini, 3 exe, ", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), " ms)") << name;
}

TEST_F(KorDebugScenarioTest, RemovedSystemLosesItsInfoAndCountsCapAt100)
{
    KorDebugScenario scenario("Big");
    std::vector<CoreTest::Runner*> runners;
    for (int i = 0; i < 101; ++i)
        runners.push_back(scenario.Add<CoreTest::Runner>(i));
    EXPECT_EQ(scenario.Summary(), "Big (0 ini, >100 exe, 0 ms)");
    // The limit is on the printed text: 101 systems show as >100, and taking one away brings back
    // the exact 100.
    scenario.Remove(runners[0]);
    EXPECT_EQ(scenario.Info(*runners[1])->name, "Runner");
    EXPECT_EQ(scenario.Summary(), "Big (0 ini, 100 exe, 0 ms)");
}
