/*
 * Exercises pool containers and the static registry that finds them by name or hash. KorPool::Add
 * makes a container from an item, Get hands its objects out and ReturnToPool on the pooled
 * component brings them back, so many of the tests follow objects round that loop while watching
 * the free count, the grow count and the log. Templates, items and the log search come from the
 * shared fixture.
 */
#include "PoolTestFixture.h"

#include "framework/pools/KorPoolContainer.h"

using Korvane::KorPool;
using Korvane::KorPoolable;
using Korvane::KorPoolContainer;
using Platform::SceneObject;

namespace
{
using KorPoolContainerTest = PoolTest;
using KorPoolLookupTest = PoolTest;

TEST_F(KorPoolContainerTest, InitialInstancesAreFreeInactiveChildrenOfTheContainer)
{
    KorPoolContainer* container = KorPool::Add(Item(MakeTemplate("Spark"), 3));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name, "Spark");
    EXPECT_EQ(container->hash, KorPoolContainer::Hash("Spark"));
    EXPECT_EQ(container->GrowCount(), 3);
    EXPECT_EQ(container->FreeCount(), 3);
    // Parent() is the scene object that holds the waiting instances; it takes the template's name,
    // as the instances do.
    Platform::Transform& holder = container->Parent();
    EXPECT_EQ(holder.Object().Name(), "Spark");
    ASSERT_EQ(holder.ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(holder.GetChild(i).Object().Name(), "Spark");
        EXPECT_FALSE(holder.GetChild(i).Object().ActiveSelf());
        // The back pointer ties an instance to its container. A poolable that no container made is
        // refused on return, as ObjectFromNoPoolStaysWhereItIs shows.
        EXPECT_EQ(holder.GetChild(i).Object().GetComponent<KorPoolable>()->Pool, container);
    }
}

TEST_F(KorPoolContainerTest, TheObjectReturnedLastComesOutFirst)
{
    KorPoolContainer* container = KorPool::Add(Item(MakeTemplate("Spark"), 3));
    KorPoolable* a = container->Get();
    KorPoolable* b = container->Get();
    KorPoolable* c = container->Get();
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->Object().ActiveSelf());
    // The free objects form a stack: returned as a, b, c, they come out as c, b, a.
    a->ReturnToPool();
    b->ReturnToPool();
    c->ReturnToPool();
    EXPECT_FALSE(c->Object().ActiveSelf());
    EXPECT_EQ(container->Get(), c);
    EXPECT_EQ(container->Get(), b);
    EXPECT_EQ(container->Get(), a);
}

// One row of the capacity table: how the item is set up, how many objects are requested and how
// many must come out. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct CapacityCase
{
    const char* name;
    int initialSize;
    bool isGrow;
    bool isLimit;
    int maxCapacity;
    int requests;
    int expectedGiven;
};

// PoolTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class KorPoolCapacityTest : public PoolTest, public ::testing::WithParamInterface<CapacityCase>
{
};

TEST_P(KorPoolCapacityTest, GivesOutOnlyWhatTheItemAllows)
{
    const CapacityCase& c = GetParam();
    KorPoolContainer* container =
        KorPool::Add(Item(MakeTemplate("Coin"), c.initialSize, c.isGrow, c.isLimit, c.maxCapacity));
    int given = 0;
    // Nothing is returned between requests, so each object given must be either initial stock or
    // newly grown.
    for (int i = 0; i < c.requests; ++i)
        given += container->Get() != nullptr ? 1 : 0;
    EXPECT_EQ(given, c.expectedGiven);
    // GrowCount includes the initial stock: the Growing row starts with 2, makes 6 more to meet 8
    // requests and must report 8.
    EXPECT_EQ(container->GrowCount(), std::max(c.initialSize, c.expectedGiven));
    EXPECT_EQ(Logged("pool"), 0) << "an empty pool answers null without a message";
}

// The cap limits the total, initial stock included: with 2 in stock and a cap of 5, growth adds 3
// and 5 of 9 requests are met. A cap below the stock takes nothing away: all 4 initial objects
// still come out, but the remaining 2 of 6 requests get null.
INSTANTIATE_TEST_SUITE_P(Items, KorPoolCapacityTest,
                         ::testing::Values(CapacityCase{"FixedStock", 2, false, false, 0, 3, 2},
                                           CapacityCase{"Growing", 2, true, false, 0, 8, 8},
                                           CapacityCase{"CapCountsTheInitialOnes", 2, true, true, 5, 9, 5},
                                           CapacityCase{"CapBelowInitialStock", 4, true, true, 2, 6, 4},
                                           CapacityCase{"EmptyAndFixed", 0, false, false, 0, 1, 0}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(KorPoolContainerTest, ReturningTwicePushesTwice)
{
    KorPoolContainer* container = KorPool::Add(Item(MakeTemplate("Spark"), 1));
    KorPoolable* a = container->Get();
    a->ReturnToPool();
    // The second return pushes the same pointer again, so a single instance gives a free count of
    // 2 and comes out of two Gets before the stack is empty.
    a->ReturnToPool();
    EXPECT_EQ(container->FreeCount(), 2);
    EXPECT_EQ(container->Get(), a);
    EXPECT_EQ(container->Get(), a);
    EXPECT_EQ(container->Get(), nullptr);
}

TEST_F(KorPoolContainerTest, ExtractionAndReturnRunOneShotCallbacksThenEvents)
{
    KorPoolContainer* container = KorPool::Add(Item(MakeTemplate("Spark"), 1));
    // This first round only obtains the pointer. It ends before any callback is attached, so the
    // recorded calls begin with the next extraction.
    KorPoolable* free = container->Get();
    free->ReturnToPool();

    std::vector<std::string> calls;
    free->EventExtractedFromPool.Add([&] { calls.push_back("extracted event"); });
    free->EventPlacedToPool.Add([&] { calls.push_back("placed event"); });
    free->OnExtracted([&] { calls.push_back("extracted once"); });
    free->OnReturned([&] { calls.push_back("returned once"); });

    container->Get();
    free->ReturnToPool();
    container->Get();
    free->ReturnToPool();
    // The one-shot callbacks run ahead of the events and are dropped after use: the first round
    // records four calls, the second only the two events.
    EXPECT_EQ(calls, (std::vector<std::string>{"extracted once", "extracted event", "returned once",
                                               "placed event", "extracted event", "placed event"}));
}

TEST_F(KorPoolContainerTest, TemplateWithoutPoolableIsLeftOutAndLeavesNothingBehind)
{
    KorPoolContainer* container = KorPool::Add(Item(MakeTemplate("Bare", false), 2));
    // The flush comes before the child count so that copies queued for destruction are no longer
    // counted.
    world.FlushDestroyed();
    EXPECT_EQ(container->FreeCount(), 0);
    EXPECT_EQ(container->Parent().ChildCount(), 0u);
    // Both messages appear once per requested instance, so an initial size of 2 gives two of each.
    EXPECT_EQ(Logged("Template `Bare` has no `KorPoolable` component"), 2);
    EXPECT_EQ(Logged("Can't add object into pool because it is null!"), 2);
}

TEST_F(KorPoolContainerTest, ObjectFromNoPoolStaysWhereItIs)
{
    SceneObject* loose = world.CreateObject("Loose");
    loose->AddComponent<KorPoolable>()->ReturnToPool();
    EXPECT_TRUE(loose->ActiveSelf());
    EXPECT_EQ(Logged("Object `Loose` is not polled and trying to returning to the pool."), 1);
}

TEST_F(KorPoolContainerTest, DestroyedInstanceIsNeverHandedOutAgain)
{
    KorPoolContainer* container = KorPool::Add(Item(MakeTemplate("Spark"), 2));
    // Taking the object out and returning it puts it on top of the stack, so the instance
    // destroyed below is the very one the next Get would have reached.
    KorPoolable* top = container->Get();
    top->ReturnToPool();
    world.Destroy(top->Object());
    world.FlushDestroyed();
    EXPECT_EQ(container->FreeCount(), 1);
    KorPoolable* survivor = container->Get();
    ASSERT_NE(survivor, nullptr);
    EXPECT_NE(survivor, top);
    EXPECT_EQ(container->Get(), nullptr);
}

TEST_F(KorPoolContainerTest, DestroyedInstanceOfAnInactiveTemplateLeavesTheStock)
{
    // Instances of an inactive template never wake while they wait, so they get no OnDestroy.
    SceneObject* sleeping = MakeTemplate("Sleeper");
    // The instance destroyed in this test was never handed out, while the test above wakes its one
    // first; the container has to drop both kinds.
    sleeping->SetActive(false);
    KorPoolContainer* container = KorPool::Add(Item(sleeping, 2));
    Platform::Transform& holder = container->Parent();
    ASSERT_EQ(holder.ChildCount(), 2u);
    // Fetched before anything is destroyed, so that the pointer can be compared with what Get
    // hands out later.
    KorPoolable* survivor = holder.GetChild(0).Object().GetComponent<KorPoolable>();
    world.Destroy(holder.GetChild(1).Object()); // the top of the stack
    world.FlushDestroyed();
    ASSERT_EQ(container->FreeCount(), 1);
    EXPECT_EQ(container->Get(), survivor);
    EXPECT_EQ(container->Get(), nullptr);
    world.Destroy(holder.Object()); // a level unload takes the rest
    world.FlushDestroyed();
    EXPECT_EQ(container->Get(), nullptr);
    KorPool::Clear(); // the container's destructor must not reach them either
}

TEST_F(KorPoolLookupTest, ByNameHashAndPose)
{
    KorPool::Add(Item(MakeTemplate("Spark"), 1));
    KorPool::Add(Item(MakeTemplate("Coin"), 2));
    EXPECT_EQ(KorPool::GetPoolNames(), (std::vector<std::string>{"Spark", "Coin"}));
    // Lookup by name and lookup by the hash of that name must lead to the same container.
    EXPECT_EQ(KorPool::GetContainer("Coin"), KorPool::GetContainer(KorPoolContainer::Hash("Coin")));

    SceneObject* coin = KorPool::Get("Coin", Platform::Vector3(1, 2, 3));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_TRUE(coin->ActiveInHierarchy());
    EXPECT_NEAR(coin->GetTransform().Position().y, 2.0f, 1e-5f);

    // A turn of 90 degrees about Y takes the forward axis from +Z to +X, which is why x is
    // expected to be 1.
    const Platform::Quaternion turn = glm::angleAxis(glm::radians(90.0f), Platform::Vector3(0, 1, 0));
    auto* poolable = KorPool::Get<KorPoolable>(KorPoolContainer::Hash("Coin"), Platform::Vector3(0), turn);
    ASSERT_NE(poolable, nullptr);
    EXPECT_NEAR(poolable->GetTransform().Forward().x, 1.0f, 1e-5f);

    // Spark holds one instance, the holder's first child. The second Get finds the pool but no
    // free object, so it answers null without the "Can't find" warning.
    EXPECT_EQ(KorPool::Get("Spark"), &KorPool::GetContainer("Spark")->Parent().GetChild(0).Object());
    EXPECT_EQ(KorPool::Get("Spark"), nullptr);
    EXPECT_EQ(Logged("Can't find"), 0);
}

TEST_F(KorPoolLookupTest, UnknownNameWarnsWithTheHash)
{
    KorPool::Add(Item(MakeTemplate("Spark"), 1));
    EXPECT_EQ(KorPool::Get("Nope"), nullptr);
    EXPECT_EQ(KorPool::Get<KorPoolable>("Nope"), nullptr);
    EXPECT_EQ(KorPool::GetContainer("Nope"), nullptr);
    // Three lookups miss but only two warnings are expected. The text carries the hash, not the
    // name that was asked for.
    EXPECT_EQ(Logged(Korvane::A::Format("Can't find the `{0}` in the pool!", KorPoolContainer::Hash("Nope"))),
              2);
}

TEST_F(KorPoolLookupTest, ItemWithoutTemplateMakesNoContainer)
{
    EXPECT_EQ(KorPool::Add(Item(nullptr, 3)), nullptr);
    EXPECT_EQ(KorPool::PoolCount(), 0u);
    EXPECT_EQ(Logged("without a template"), 1);
}

TEST_F(KorPoolLookupTest, DebugInfoNamesEveryContainerThatMadeInstances)
{
    KorPool::Add(Item(MakeTemplate("Spark"), 0, true));
    KorPool::Add(Item(MakeTemplate("Coin"), 2, true));
    // Coin starts with 2, so the third Get forces one more instance and the report says 3, initial
    // ones included. Spark starts with 0 and is never asked for, so it is left out.
    KorPool::Get("Coin");
    KorPool::Get("Coin");
    KorPool::Get("Coin");
    KorPool::DebugInfo();
    EXPECT_EQ(Logged("Pool `Coin` grew by 3"), 1);
    EXPECT_EQ(Logged("Pool `Spark`"), 0);
}

TEST_F(KorPoolLookupTest, ContainersGoUnderTheParent)
{
    SceneObject* pools = world.CreateObject("Pools");
    // The parent is set first, and the holder made by the later Add must hang under it.
    KorPool::SetParent(&pools->GetTransform());
    KorPoolContainer* container = KorPool::Add(Item(MakeTemplate("Spark"), 1));
    EXPECT_EQ(container->Parent().Parent(), &pools->GetTransform());
}
} // namespace
