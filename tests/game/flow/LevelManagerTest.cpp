/*
 * Drives level loading, unloading, random choice and scene history through a LevelManager and the
 * LevelLoader on the same object, using small scenes and presets written to a temporary asset
 * root. A request only starts the work; the tests then run frames until the loader is idle and
 * look at the scenes, the registered entities and the log. A journal filled by the PassCounter
 * system shows when the initialize and cleanup passes ran and how many nodes they saw. Callbacks
 * are normally registered before the request that should trigger them.
 */
#include "FlowFixture.h"
#include "FlowTestTypes.h"

#include "framework/pools/KorPoolContainer.h"
#include "framework/pools/KorPoolPreset.h"
#include "game/flow/levels/LevelLoader.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/levels/LevelsPreset.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scenes/SceneManager.h"

using Korvane::KorEngine;
using Verdalune::LevelLoader;
using Verdalune::LevelManager;

namespace
{
// Level names double as sizes: LevelA has a stage with three children, LevelB two and LevelC one.
// The entity count of a loaded level is therefore its number plus one for the stage, for example 4
// for LevelA and 2 for LevelC.
class LevelManagerTest : public FlowTest::FlowFixture
{
protected:
    LevelManagerTest()
    {
        Write("Scenes/LevelA", FlowTest::LevelJson(3));
        Write("Scenes/LevelB", FlowTest::LevelJson(2));
        Write("Scenes/LevelC", FlowTest::LevelJson(1));
        Write("Levels/preset", FlowTest::PresetJson({"LevelA", "LevelB", "LevelC"}, {true, true, true}));
        Write("Pools/sparks", FlowTest::PoolJson("Spark", 4));
        // The pool starts with four sparks, one more than the largest level takes, so no level
        // makes it grow.
        Korvane::KorPool::Add(Platform::Assets::Load<Korvane::KorPoolPreset>("Pools/sparks")->items.at(0));
        // PassCounter reaches the journal through a static pointer, so it is set before the
        // scenario is added.
        FlowTest::PassCounter::journal = &journal;
        KorEngine::Add<FlowTest::PassCounter>(0);
        manager = MakeManager(Platform::Assets::Load<Verdalune::LevelsPreset>("Levels/preset"));
        loader = manager->Loader();
    }
    // The journal is a member and dies before the base fixture is torn down; clearing the static
    // pointer first keeps a later pass from writing to a destroyed vector.
    ~LevelManagerTest() override { FlowTest::PassCounter::journal = nullptr; }

    // The object stays inactive while the components and the preset are put in place, so
    // activation finds the manager fully set up. Without this the manager could start before its
    // loader or preset exists. Passing false for aWithLoader leaves the loader out, to test how
    // the manager reports it.
    LevelManager* MakeManager(const Verdalune::LevelsPreset* aPreset, bool aWithLoader = true)
    {
        Platform::SceneObject* object = world.CreateObject("Game");
        object->SetActive(false);
        auto* made = object->AddComponent<LevelManager>();
        if (aWithLoader)
            object->AddComponent<LevelLoader>();
        made->levelsPreset = aPreset;
        object->SetActive(true);
        return made;
    }

    /// Frames until the loader is idle with a scene in.
    bool WaitLoaded()
    {
        // Idle does not mean success: a failed load and a plain unload end here too, so callers
        // check IsLevelLoaded, the scene or the log afterwards. A false result means the loader
        // was still busy when RunUntil gave up.
        return RunUntil([this] { return !loader->IsBusy(); });
    }

    LevelManager* manager = nullptr;
    LevelLoader* loader = nullptr;
    std::vector<std::string> journal;
};

TEST_F(LevelManagerTest, LoadingRegistersTheStageAndRunsTheInitializePass)
{
    int loaded = 0;
    manager->OnLoaded([&] { ++loaded; })->LoadLevel(0);
    // The load is spread over frames, so right after the request nothing is loaded yet.
    EXPECT_FALSE(manager->IsLevelLoaded());
    ASSERT_TRUE(WaitLoaded()) << Joined();

    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(manager->IsLevelLoaded());
    EXPECT_EQ(loader->CurrentScene(), "LevelA");
    EXPECT_EQ(manager->LastScene(), "LevelA");
    EXPECT_EQ(KorEngine::EntityCount(), 4u) << "Stage and its three children";
    // One pass with all three child nodes shows that the whole level was registered before
    // initialize ran, not node by node.
    EXPECT_EQ(journal, std::vector<std::string>{"initialize 3"});
    EXPECT_EQ(Logged("Start loading `LevelA` scene."), 1);
    EXPECT_EQ(Logged("Scene `LevelA` loaded in "), 1) << Joined();
    EXPECT_EQ(&world.ActiveScene(), world.GetScene("Main")) << "setLoadedSceneAsActive is off";

    Frames(30);
    EXPECT_EQ(loaded, 1) << "the loaded callback is one-shot";
}

TEST_F(LevelManagerTest, LoadReportsProgressFromZeroToOneAndWaitsBeforeFinishing)
{
    std::vector<std::pair<std::string, float>> events;
    loader->EventBeginLoading.Add([&](const std::string& aScene, float aProgress)
                                  { events.emplace_back("begin " + aScene, aProgress); });
    loader->EventProcessLoading.Add([&](const std::string&, float aProgress)
                                    { events.emplace_back("process", aProgress); });
    loader->EventFinishLoading.Add([&](const std::string& aScene, float aProgress)
                                   { events.emplace_back("finish " + aScene, aProgress); });
    // Two objects per frame stretch the copying over several frames, which gives more than one
    // progress report. The setting is static and outlives this test, so it is put back after the
    // run.
    Platform::SceneManager::SetObjectsPerFrame(2);
    manager->LoadLevel("LevelA");
    long framesToFinish = 0;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            ++framesToFinish;
            return !loader->IsBusy();
        }));
    Platform::SceneManager::SetObjectsPerFrame(Platform::SceneManager::DefaultObjectsPerFrame);

    // The least that can pass is one begin, two process reports and one finish.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), (std::pair<std::string, float>{"begin LevelA", 0.0f}));
    EXPECT_EQ(events.back(), (std::pair<std::string, float>{"finish LevelA", 1.0f}));
    float last = 0;
    // Covers only the reports between begin and finish. Each must be strictly greater than the one
    // before, starting above 0, so a repeated value fails; the last has to reach 1 before the
    // finish event comes.
    for (std::size_t i = 1; i + 1 < events.size(); ++i)
    {
        EXPECT_EQ(events[i].first, "process");
        EXPECT_GT(events[i].second, last);
        last = events[i].second;
    }
    EXPECT_FLOAT_EQ(last, 1.0f);
    // Reading, copying 6 objects two at a time, activation, then 0.25 s.
    EXPECT_GE(framesToFinish, 15);
}

// The order under test is cleanup pass, entities unregistered, unloaded callback, then the load of
// the next level. The journal entry "cleanup 3" proves that the pass still saw all three nodes of
// LevelA, while the callback already finds no entities.
TEST_F(LevelManagerTest, SwitchingLevelsCleansUpBeforeTheEntitiesGo)
{
    manager->LoadLevel(0);
    ASSERT_TRUE(WaitLoaded());
    int unloaded = 0;
    int loaded = 0;
    manager->OnUnloaded(
        [&]
        {
            ++unloaded;
            EXPECT_EQ(KorEngine::EntityCount(), 0u) << "unregistered before the unloaded callback";
        });
    // The loaded callback can be added after the request because the new level arrives only in
    // later frames.
    manager->UnloadCurrentAndLoad(2)->OnLoaded([&] { ++loaded; });
    ASSERT_TRUE(WaitLoaded());

    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"initialize 3", "cleanup 3", "initialize 1"}));
    EXPECT_EQ(loader->CurrentScene(), "LevelC");
    EXPECT_EQ(world.GetScene("LevelA"), nullptr);
    EXPECT_EQ(KorEngine::EntityCount(), 2u);
    EXPECT_EQ(Logged("Scene `LevelA` unloaded in "), 1) << Joined();
    EXPECT_EQ(manager->ScenesHistory(), (std::vector<std::string>{"LevelA", "LevelC"}));
}

TEST_F(LevelManagerTest, ActiveSceneFollowsTheLevelWhenAsked)
{
    manager->setLoadedSceneAsActive = true;
    manager->LoadLevel(1);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(&world.ActiveScene(), world.GetScene("LevelB"));
}

TEST_F(LevelManagerTest, BadIndicesWarnAndLoadNothing)
{
    // The preset holds three levels, so 0 to 2 are valid, and -1 and 3 are the values just
    // outside. A refused index neither calls nor drops the pending callback, which is why the
    // valid load at the end still fires it once.
    int loaded = 0;
    manager->OnLoaded([&] { ++loaded; });
    for (int index : {-1, 3, 100})
        manager->LoadLevel(index);
    manager->UnloadCurrentAndLoad(5);
    Frames(60);
    EXPECT_EQ(Logged("Index of level out of bounds (-1)."), 1);
    EXPECT_EQ(Logged("Index of level out of bounds (3)."), 1);
    EXPECT_EQ(Logged("Index of level out of bounds (100)."), 1);
    EXPECT_EQ(Logged("Index of level out of bounds (5)."), 1);
    EXPECT_FALSE(manager->IsLevelLoaded());
    // The single scene is Main, so no refused request left a half-loaded scene behind.
    EXPECT_EQ(world.SceneCount(), 1u);
    EXPECT_EQ(loaded, 0);

    manager->LoadLevel(1);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(loaded, 1) << "the pending callback is consumed by the next load";
}

TEST_F(LevelManagerTest, AnEmptyLevelListNamesItsFile)
{
    Write("Levels/empty", FlowTest::PresetJson({}, {}));
    manager->levelsPreset = Platform::Assets::Load<Verdalune::LevelsPreset>("Levels/empty");
    ASSERT_NE(manager->levelsPreset, nullptr);
    // Index 0 would be valid in any non-empty list, so the message has to point at the preset's
    // file and field instead of the index.
    manager->LoadLevel(0);
    Frames(5);
    EXPECT_EQ(Logged((root / "Levels/empty.json").string() +
                     ": asset.fields.levels: the level list is empty, so no level can be loaded."),
              1);
    EXPECT_FALSE(manager->IsLevelLoaded());
}

TEST_F(LevelManagerTest, MissingPresetOrLoaderIsAsserted)
{
    LevelManager* bare = MakeManager(nullptr, false);
    EXPECT_EQ(Logged("LevelManager needs a LevelLoader component on the same object!"), 1);
    // The log count is cumulative: TotalLevels adds the first preset message, and the two loads
    // below together add just one more.
    EXPECT_EQ(bare->TotalLevels(), 0);
    EXPECT_EQ(Logged("LevelsPreset is not setted!"), 1);
    bare->LoadLevel(0);
    bare->LoadLevel("LevelA");
    EXPECT_EQ(Logged("LevelsPreset is not setted!"), 2);
    EXPECT_FALSE(bare->IsLevelLoaded());
    EXPECT_EQ(bare->LastScene(), "");
}

// A scene that cannot be parsed and one with no file end alike: no entities, no history entry and
// no loaded callback. The callback stays pending through both failures and fires for LevelB, which
// also shows that the loader is usable again.
TEST_F(LevelManagerTest, MalformedOrMissingLevelIsReportedAndNotLoaded)
{
    Write("Scenes/Broken", R"({"objects": [{"name": "Stage", "components": [{"type": "NoSuchThing"}]}]})");
    int loaded = 0;
    manager->OnLoaded([&] { ++loaded; })->LoadLevel("Broken");
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(Logged("Broken.json:1:"), 1) << Joined();
    EXPECT_EQ(Logged("Scene `Broken` is not loaded."), 1);
    manager->LoadLevel("Nowhere");
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(Logged("Scene `Nowhere` is not loaded."), 1);
    EXPECT_FALSE(manager->IsLevelLoaded());
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(manager->ScenesHistory().empty());
    EXPECT_EQ(KorEngine::EntityCount(), 0u);

    manager->LoadLevel("LevelB");
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(loaded, 1);
}

// Requests made while busy are dropped, not queued. Both later calls log a warning, and only
// LevelA ends up loaded beside Main.
TEST_F(LevelManagerTest, ASecondRequestWhileBusyIsRefused)
{
    manager->LoadLevel(0);
    manager->LoadLevel(1);
    manager->UnloadCurrentAndLoad(2);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(Logged("while a level is loading or unloading."), 2);
    EXPECT_EQ(manager->ScenesHistory(), std::vector<std::string>{"LevelA"});
    EXPECT_EQ(world.SceneCount(), 2u);
}

TEST_F(LevelManagerTest, HistoryKeepsTheTenNewestAndARestartReloadsTheNewest)
{
    for (int i = 0; i < 12; ++i)
        loader->AddToHistory("Old" + std::to_string(i));
    // Twelve names go into a history of ten, so Old0 and Old1 fall out and Old2 becomes the
    // oldest.
    ASSERT_EQ(manager->ScenesHistory().size(), 10u);
    EXPECT_EQ(manager->ScenesHistory().front(), "Old2");
    EXPECT_EQ(manager->LastScene(), "Old11");

    manager->LoadLevel(1);
    ASSERT_TRUE(WaitLoaded());
    manager->UnloadCurrentAndLoad(manager->LastScene());
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(loader->CurrentScene(), "LevelB");
    EXPECT_EQ(manager->ScenesHistory().size(), 10u);
    EXPECT_EQ(manager->ScenesHistory().back(), "LevelB");
    // A restart adds its scene again instead of merging it with the equal entry before it. The two
    // loads of LevelB fill slots 8 and 9 and push out Old2 and Old3.
    EXPECT_EQ(manager->ScenesHistory()[8], "LevelB");
}

TEST_F(LevelManagerTest, RandomDrawsNeverRepeatALevelAtOnce)
{
    // A fixed seed makes the sequence repeatable, so the lower bound on the counts below cannot
    // fail by chance from run to run.
    Platform::Random::Seed(20261222);
    int previous = -1;
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 300; ++i)
    {
        const int drawn = manager->SelectRandomLevel();
        ASSERT_GE(drawn, 0);
        ASSERT_LT(drawn, 3);
        EXPECT_NE(drawn, previous) << "draw " << i;
        ++counts[static_cast<std::size_t>(drawn)];
        previous = drawn;
    }
    // An even split of 300 draws would be 100 per level; the bound of 50 leaves room for chance
    // but catches a level that is starved.
    for (int count : counts)
        EXPECT_GT(count, 50);
    // The level just drawn weighs 0, the others gained 0.05 each draw since theirs.
    for (const auto& item : manager->RandomLevels())
        EXPECT_EQ(item.probability == 0.0f, item.levelIndex == previous);
}

// With no eligible level the draw falls back to index 0. With a single one it returns that level
// five times running, so the rule against repeats gives way when there is no alternative.
TEST_F(LevelManagerTest, RandomDrawsFollowTheEligibleLevels)
{
    struct Case
    {
        std::vector<bool> eligible;
        int expected;
    };
    const Case cases[] = {{{false, false, false}, 0}, {{false, true, false}, 1}, {{false, false, true}, 2}};
    for (const Case& c : cases)
    {
        Write("Levels/other", FlowTest::PresetJson({"LevelA", "LevelB", "LevelC"}, c.eligible));
        // Each case rewrites the same file, so without this the second case would get the preset
        // of the first from the cache.
        Platform::Assets::Clear(); // drops the cached preset
        LevelManager* other = MakeManager(Platform::Assets::Load<Verdalune::LevelsPreset>("Levels/other"));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(other->SelectRandomLevel(), c.expected);
    }
}

TEST_F(LevelManagerTest, LoadRandomLoadsTheDrawnLevel)
{
    // Only LevelC is eligible, so the drawn level is certain. Loading it twice still gives two
    // history entries.
    Write("Levels/only", FlowTest::PresetJson({"LevelA", "LevelB", "LevelC"}, {false, false, true}));
    manager->levelsPreset = Platform::Assets::Load<Verdalune::LevelsPreset>("Levels/only");
    manager->LoadRandom();
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(loader->CurrentScene(), "LevelC");
    manager->UnloadCurrentAndLoadRandom();
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(loader->CurrentScene(), "LevelC");
    EXPECT_EQ(manager->ScenesHistory().size(), 2u);
}

// Fifty switches between two levels leave the same number of objects, registered entities,
// nodes and pooled instances behind as the first load did.
TEST_F(LevelManagerTest, FiftyReloadsLeakNothing)
{
    manager->LoadLevel(0);
    ASSERT_TRUE(WaitLoaded());
    Korvane::KorPoolContainer* sparks = Korvane::KorPool::GetContainer("Spark");
    ASSERT_NE(sparks, nullptr);
    auto nodes = KorEngine::GetNodes<FlowTest::PoolUserNode>();
    // The baseline is taken with LevelA loaded, and each round ends on LevelA, so the final counts
    // can be compared for equality.
    const std::size_t objects = world.LiveObjectCount();
    const std::size_t components = world.LiveComponentCount();
    const std::size_t entities = KorEngine::EntityCount();
    const std::size_t families = KorEngine::FamilyCount();
    const int nodeCount = nodes->Count();
    const int grown = sparks->GrowCount();
    const int free = sparks->FreeCount();
    ASSERT_EQ(nodeCount, 3);
    ASSERT_EQ(free, 1) << "three sparks in use";

    for (int i = 0; i < 50; ++i)
    {
        // Each round starts from LevelA: even rounds switch to LevelB, odd ones reload LevelA over
        // itself. That covers a change of level as well as a restart.
        manager->UnloadCurrentAndLoad(i % 2 == 0 ? "LevelB" : "LevelA");
        ASSERT_TRUE(WaitLoaded()) << "switch " << i;
        manager->UnloadCurrent();
        ASSERT_TRUE(WaitLoaded());
        EXPECT_EQ(KorEngine::EntityCount(), 0u);
        EXPECT_EQ(nodes->Count(), 0);
        // With no level loaded each spark must be back in the pool, so the free count equals the
        // number of instances ever made. A spark kept by an unloaded level would show here.
        EXPECT_EQ(sparks->FreeCount(), sparks->GrowCount());
        manager->LoadLevel("LevelA");
        ASSERT_TRUE(WaitLoaded());
    }
    // Destroyed objects may still be waiting for removal and would be counted as live, so they are
    // flushed before the comparison.
    world.FlushDestroyed();
    EXPECT_EQ(world.SceneCount(), 2u);
    EXPECT_EQ(world.LiveObjectCount(), objects);
    EXPECT_EQ(world.LiveComponentCount(), components);
    EXPECT_EQ(KorEngine::EntityCount(), entities);
    EXPECT_EQ(KorEngine::FamilyCount(), families);
    EXPECT_EQ(nodes->Count(), nodeCount);
    EXPECT_EQ(sparks->GrowCount(), grown);
    EXPECT_EQ(sparks->FreeCount(), free);
    // One first load and two per round make 101 loads, yet the history stays at its limit of ten.
    EXPECT_EQ(manager->ScenesHistory().size(), 10u);
}
} // namespace
