/*
 * Checks that a loader turns a preset's items into registered pools a few per frame. The fixture
 * prepares a preset of five one-instance items and a loader that takes two of them per step. The
 * tests advance time through Frame(), so the number of frames run decides how much has been built
 * when the expectations are read.
 */
#include "PoolTestFixture.h"

#include "framework/pools/KorPoolLoader.h"
#include "framework/pools/KorPoolPreset.h"

using Korvane::KorPool;
using Korvane::KorPoolLoader;
using Korvane::KorPoolPreset;

namespace
{
class KorPoolLoaderTest : public PoolTest
{
protected:
    KorPoolLoaderTest()
    {
        for (int i = 0; i < 5; ++i)
            preset.items.push_back(Item(MakeTemplate("T" + std::to_string(i)), 1));
        loader = world.CreateObject("Loader")->AddComponent<KorPoolLoader>();
        loader->pools = {&preset};
        loader->countPerStep = 2;
    }

    KorPoolPreset preset;
    KorPoolLoader* loader = nullptr;
};

TEST_F(KorPoolLoaderTest, WaitsOneFrameThenBuildsCountPerStepPerFrame)
{
    std::vector<std::string> events;
    loader->EventStart.Add([&](KorPoolLoader&) { events.push_back("start"); });
    // std::to_string writes six decimals, so 0.4 arrives as "0.400000" and the first three
    // characters are enough to compare.
    loader->EventProcess.Add([&](KorPoolLoader&, float aProgress)
                             { events.push_back("process " + std::to_string(aProgress).substr(0, 3)); });
    loader->OnComplete([&](KorPoolLoader&) { events.push_back("complete"); })->StartLoading();
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "process 0.4"}));
    // Two of five items per frame give 2/5 = 0.4, then 4/5 = 0.8, then 5/5 = 1.0 with the single
    // item left over.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "process 0.4", "process 0.8", "process 1.0", "complete"}));
    EXPECT_EQ(KorPool::PoolCount(), 5u);
    EXPECT_FALSE(loader->IsStarted());
}

TEST_F(KorPoolLoaderTest, LoadOnStartBeginsInTheFirstFrame)
{
    loader->loadOnStart = true;
    int completed = 0;
    loader->OnComplete([&](KorPoolLoader&) { ++completed; });
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(KorPool::PoolCount(), 5u);
}

TEST_F(KorPoolLoaderTest, EmptyListIsReported)
{
    loader->pools.clear();
    loader->StartLoading();
    EXPECT_EQ(Logged("Nothing for pooling!"), 1);
}

TEST_F(KorPoolLoaderTest, DestroyedLoaderStopsBuilding)
{
    loader->StartLoading();
    Frame();
    world.Destroy(loader->Object());
    world.FlushDestroyed();
    Frame();
    Frame();
    // The one frame before the destruction built two pools, and the two frames after it must add
    // none.
    EXPECT_EQ(KorPool::PoolCount(), 2u);
}
} // namespace
