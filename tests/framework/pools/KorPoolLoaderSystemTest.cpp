/*
 * Runs the pool loader frame by frame and checks which pools appear, in what order, and when
 * progress and completion are reported. Presets are mostly registered as assets in memory, then
 * added to the loader by path and built as Frame is called after StartLoading. One test writes a
 * real preset file instead, to cover reading templates from it.
 */
#include "PoolTestFixture.h"
#include "common/ScopedAssetRoot.h"

#include "framework/pools/KorPoolContainer.h"
#include "framework/pools/KorPoolLoaderSystem.h"
#include "framework/pools/KorPoolPreset.h"

#include <filesystem>
#include <fstream>

using Korvane::KorEngine;
using Korvane::KorPool;
using Korvane::KorPoolLoaderSystem;
using Korvane::KorPoolPreset;

namespace
{
class KorPoolLoaderSystemTest : public PoolTest
{
protected:
    /// A preset of aCount one-instance items named aPrefix0, aPrefix1, ... under aPath.
    void AddPreset(const std::string& aPath, const std::string& aPrefix, int aCount)
    {
        auto preset = std::make_shared<KorPoolPreset>();
        for (int i = 0; i < aCount; ++i)
            preset->items.push_back(Item(MakeTemplate(aPrefix + std::to_string(i)), 1));
        Platform::Assets::Add(aPath, preset);
    }

    // Held here so that it outlives its stay in the engine and can still be asked IsStarted after
    // it has finished.
    std::shared_ptr<KorPoolLoaderSystem> loader = std::make_shared<KorPoolLoaderSystem>();
};

TEST_F(KorPoolLoaderSystemTest, BuildsCountPerStepItemsPerFrameAcrossPresets)
{
    // Eleven items at ten a step: the first frame builds all four of a and six of b, the second
    // the last one. Progress is therefore 10/11 and then 1.
    AddPreset("Pools/a", "A", 4);
    AddPreset("Pools/b", "B", 7);
    std::vector<float> progress;
    int started = 0;
    long completedAtFrame = -1;
    long frame = 0;
    loader->countPerStep = 10;
    loader->EventProcess.Add([&](KorPoolLoaderSystem&, float aProgress) { progress.push_back(aProgress); });
    loader->AddPresets({"Pools/a", "Pools/b"})
        ->OnStart([&](KorPoolLoaderSystem&) { ++started; })
        ->OnComplete([&](KorPoolLoaderSystem&) { completedAtFrame = frame; })
        ->StartLoading();

    EXPECT_EQ(started, 1);
    EXPECT_EQ(KorEngine::Get<KorPoolLoaderSystem>(), loader.get());
    ASSERT_NE(KorPool::Parent(), nullptr);
    EXPECT_EQ(KorPool::Parent()->Object().Name(), "Pools");
    // The counter is the variable OnComplete captured by reference, so it records the frame of
    // completion; two extra frames would reveal a repeated report.
    for (frame = 1; frame <= 4; ++frame)
        Frame();

    EXPECT_EQ(completedAtFrame, 2);
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress[0], 10.0f / 11.0f);
    EXPECT_FLOAT_EQ(progress[1], 1.0f);
    EXPECT_EQ(KorPool::GetPoolNames(),
              (std::vector<std::string>{"A0", "A1", "A2", "A3", "B0", "B1", "B2", "B3", "B4", "B5", "B6"}));
    EXPECT_FALSE(loader->IsStarted());
    EXPECT_EQ(KorEngine::Get<KorPoolLoaderSystem>(), nullptr);
}

TEST_F(KorPoolLoaderSystemTest, PresetWithoutItemsIsPassedOver)
{
    AddPreset("Pools/a", "A", 2);
    AddPreset("Pools/empty", "E", 0);
    AddPreset("Pools/b", "B", 1);
    loader->countPerStep = 1;
    loader->AddPresets({"Pools/a", "Pools/empty", "Pools/b"})->StartLoading();
    // Three items at one a frame, with one frame to spare.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(KorPool::GetPoolNames(), (std::vector<std::string>{"A0", "A1", "B0"}));
}

TEST_F(KorPoolLoaderSystemTest, MissingPresetIsReportedAndLeftOut)
{
    AddPreset("Pools/a", "A", 1);
    bool breakRequested = false;
    // Set only around the add, which shows that the missing asset is reported there and not on
    // loading.
    Korvane::A::debugBreakDelegate = [&] { breakRequested = true; };
    loader->AddPresets({"Pools/nothing_here", "Pools/a"});
    Korvane::A::debugBreakDelegate = nullptr;
    EXPECT_EQ(Logged("Can't load `Pools/nothing_here` pool asset!"), 1);
    EXPECT_TRUE(breakRequested);
    ASSERT_EQ(loader->pools.size(), 1u);
    loader->StartLoading();
    Frame();
    EXPECT_EQ(KorPool::GetPoolNames(), std::vector<std::string>{"A0"});
}

TEST_F(KorPoolLoaderSystemTest, NothingToLoadCompletesInTheFirstFrame)
{
    int completed = 0;
    loader->OnComplete([&](KorPoolLoaderSystem&) { ++completed; })->StartLoading();
    EXPECT_EQ(Logged("Nothig for loading!"), 1);
    Frame();
    // The second frame would expose a repeated completion.
    Frame();
    EXPECT_EQ(completed, 1);
}

TEST_F(KorPoolLoaderSystemTest, SecondStartIsRefused)
{
    AddPreset("Pools/a", "A", 3);
    loader->countPerStep = 1;
    loader->AddPreset("Pools/a")->StartLoading();
    // The refused call must leave the running load as it was: still three pools at the end.
    loader->StartLoading();
    EXPECT_EQ(Logged("Already started!"), 1);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(KorPool::PoolCount(), 3u);
}

TEST_F(KorPoolLoaderSystemTest, ReadsPresetFilesWithTheirTemplates)
{
    const ScopedAssetRoot assets;
    assets.Write("Pools/fx", R"({
      "asset": {"type": "KorPoolPreset", "fields": {"items": [
        {"template": "#Splash", "initialSize": 3, "isGrow": true, "isLimitCapacity": true, "maxCapacity": 4}
      ]}},
      "objects": [{"name": "Splash", "components": [{"type": "KorPoolable"}]}]
    })");
    loader->AddPreset("Pools/fx")->StartLoading();
    Frame();
    Korvane::KorPoolContainer* splash = KorPool::GetContainer("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->FreeCount(), 3);
    // Three instances are free at first, so the fourth take grows the pool to its cap of 4 and the
    // last two can't grow it.
    for (int i = 0; i < 6; ++i)
        KorPool::Get("Splash");
    EXPECT_EQ(splash->GrowCount(), 4);
    KorPool::Clear();
}
} // namespace
