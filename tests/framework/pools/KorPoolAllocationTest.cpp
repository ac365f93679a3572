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

// Each pooled entity joins the engine when taken and leaves when returned, as the game's grass
// fields, coins and labels do.
void RegisterWhileTaken(Korvane::KorPoolContainer& aContainer)
{
    for (std::size_t i = 0; i < aContainer.Parent().ChildCount(); ++i)
    {
        Platform::SceneObject& object = aContainer.Parent().GetChild(i).Object();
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
}

Platform::SceneObject* WithHeatEntity(Platform::SceneObject* aTemplate)
{
    aTemplate->AddComponent<Heat>();
    aTemplate->AddComponent<Korvane::KorEntity>();
    return aTemplate;
}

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
    Korvane::KorPoolContainer* container =
        Korvane::KorPool::Add(Item(WithHeatEntity(MakeTemplate("Spark")), 16));
    ASSERT_NE(container, nullptr);
    const auto heats = Korvane::KorEngine::GetNodes<Korvane::KorNode<Heat>>();
    const auto pooled = Korvane::KorEngine::GetNodes<Korvane::KorNode<Heat, Korvane::KorPoolable>>();
    RegisterWhileTaken(*container);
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

// The first take of an instance is in the middle of play too (a level paints its grass fields
// one by one): its first registration finds its bookkeeping made when the pool was filled. The
// engine's own lists are warmed by another pool of the same size first.
TEST_F(KorPoolAllocationTest, AnInstanceTakenForTheFirstTimeRegistersWithoutAllocating)
{
    Korvane::KorPoolContainer* warm = Korvane::KorPool::Add(Item(WithHeatEntity(MakeTemplate("Warm")), 16));
    Korvane::KorPoolContainer* fresh = Korvane::KorPool::Add(Item(WithHeatEntity(MakeTemplate("Fresh")), 16));
    ASSERT_NE(warm, nullptr);
    ASSERT_NE(fresh, nullptr);
    const auto heats = Korvane::KorEngine::GetNodes<Korvane::KorNode<Heat>>();
    RegisterWhileTaken(*warm);
    RegisterWhileTaken(*fresh);
    std::vector<Korvane::KorPoolable*> taken;
    taken.reserve(16);
    for (int i = 0; i < 16; ++i)
        taken.push_back(warm->Get());
    for (Korvane::KorPoolable* poolable : taken)
        poolable->ReturnToPool();
    taken.clear();

    const long before = CountingAllocator::allocations;
    for (int i = 0; i < 16; ++i)
        taken.push_back(fresh->Get());
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
    EXPECT_EQ(heats->Count(), 16);
    for (Korvane::KorPoolable* poolable : taken)
        poolable->ReturnToPool();
}
} // namespace
