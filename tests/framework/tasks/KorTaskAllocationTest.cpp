// A warm cycled manager runs its jobs, delays included, without allocating.

#include "common/CountingAllocator.h"
#include "common/KorEngineFixture.h"
#include "framework/tasks/KorTaskManager.h"

#include <gtest/gtest.h>

using namespace Korvane;

using KorTaskAllocationTest = KorEngineFixture;

TEST_F(KorTaskAllocationTest, WarmCycleAllocatesNothing)
{
    int calls = 0;
    auto manager = KorTaskManager::Do(true);
    manager->Task([&] { return ++calls % 3 == 0; })
        .Delay(0.05f)
        .InstantTask<int>([&](int aStep) { calls += aStep; }, 2);
    // Goes round the job list more than once, so that first-time allocations are over before the
    // counter is read.
    for (int i = 0; i < 20; ++i)
        Frame(0.02f);

    const long before = CountingAllocator::allocations;
    const int callsBefore = calls;
    for (int i = 0; i < 100; ++i)
        Frame(0.02f);
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
    // A warm round takes 5 frames (job 1, delay 3, instant job 1) and adds 3 to calls, so 100
    // frames add about 60.
    EXPECT_GT(calls, callsBefore + 50);
}
