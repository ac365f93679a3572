#include "tests/common/CountingAllocator.h"

#include "PoolTestFixture.h"

#include "framework/pools/KorPoolContainer.h"

namespace
{
using KorPoolAllocationTest = PoolTest;

// In play, taking and returning are stack operations: once every instance has been out once,
// a thousand rounds allocate nothing.
TEST_F(KorPoolAllocationTest, TakingAndReturningAllocateNothing)
{
    Korvane::KorPool::Add(Item(MakeTemplate("Spark"), 8));
    const int hash = Korvane::KorPoolContainer::Hash("Spark");
    std::vector<Korvane::KorPoolable*> taken;
    taken.reserve(8);
    auto round = [&]
    {
        for (int i = 0; i < 8; ++i)
            taken.push_back(Korvane::KorPool::Get<Korvane::KorPoolable>(hash, Platform::Vector3(1, 0, 0)));
        for (Korvane::KorPoolable* poolable : taken)
            poolable->ReturnToPool();
        taken.clear();
    };
    round();

    const long before = CountingAllocator::allocations;
    for (int i = 0; i < 1000; ++i)
        round();
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
    EXPECT_EQ(Korvane::KorPool::GetContainer("Spark")->GrowCount(), 8);
}
} // namespace
