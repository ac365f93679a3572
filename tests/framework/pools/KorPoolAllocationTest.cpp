#include "tests/common/CountingAllocator.h"

#include "PoolTestFixture.h"

#include "framework/core/KorEntity.h"
#include "framework/core/KorNode.h"
#include "framework/pools/KorPoolContainer.h"

namespace PoolAllocationTest
{
class Heat : public Platform::Component
{
    PLATFORM_COMPONENT(Heat, Platform::Component)

public:
    float value = 1;
};
} // namespace PoolAllocationTest

PLATFORM_DEFINE_TYPE(PoolAllocationTest::Heat, "PoolAllocationTest.Heat", PLATFORM_FIELD(value))

namespace
{
using PoolAllocationTest::Heat;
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
// Pooled entities register when taken and leave when returned, as the game's pooled coins and
// labels do; with families live, a warm round still allocates nothing (no per-registration node).
TEST_F(KorPoolAllocationTest, PooledEntitiesRegisterAndLeaveWithoutAllocating)
{
    Platform::SceneObject* spark = MakeTemplate("Spark");
    spark->AddComponent<Heat>();
    spark->AddComponent<Korvane::KorEntity>();
    Korvane::KorPoolContainer* container = Korvane::KorPool::Add(Item(spark, 16));
    ASSERT_NE(container, nullptr);
    const auto heats = Korvane::KorEngine::GetNodes<Korvane::KorNode<Heat>>();
    const auto pooled = Korvane::KorEngine::GetNodes<Korvane::KorNode<Heat, Korvane::KorPoolable>>();
    for (std::size_t i = 0; i < container->Parent().ChildCount(); ++i)
    {
        Platform::SceneObject& object = container->Parent().GetChild(i).Object();
        auto* poolable = object.GetComponent<Korvane::KorPoolable>();
        auto* entity = object.GetComponent<Korvane::KorEntity>();
        poolable->EventExtractedFromPool.Add([entity] { Korvane::KorEngine::AddEntity(*entity); });
        poolable->EventPlacedToPool.Add(
            [entity]
            {
                if (entity->IsAddedToEngine())
                    Korvane::KorEngine::RemoveEntity(*entity);
            });
    }
    std::vector<Korvane::KorPoolable*> taken;
    taken.reserve(16);
    // Out in one order, back in another, so that nodes leave from the middle of their lists.
    auto round = [&]
    {
        for (int i = 0; i < 16; ++i)
            taken.push_back(container->Get());
        for (std::size_t i = 0; i < taken.size(); i += 2)
            taken[i]->ReturnToPool();
        for (std::size_t i = 1; i < taken.size(); i += 2)
            taken[i]->ReturnToPool();
        taken.clear();
    };
    round();

    int wrongCounts = 0;
    const long before = CountingAllocator::allocations;
    for (int i = 0; i < 500; ++i)
    {
        round();
        for (int j = 0; j < 5; ++j)
            taken.push_back(container->Get());
        wrongCounts += heats->Count() != 5 || pooled->Count() != 5 ? 1 : 0;
        for (Korvane::KorPoolable* poolable : taken)
            poolable->ReturnToPool();
        taken.clear();
    }
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
    EXPECT_EQ(wrongCounts, 0) << "rounds where the five taken entities were not exactly the nodes";
    EXPECT_EQ(heats->Count(), 0);
    EXPECT_EQ(Korvane::KorEngine::EntityCount(), 0u);
}
} // namespace
