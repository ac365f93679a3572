/*
 * Checks loading scenes from JSON files and unloading them, both at once and spread over frames.
 * Tests write scene files into a temporary asset root, call SceneManager and push the asynchronous
 * operations on by running frames. Probe notes its hooks under the name of its object, and its
 * link shows whether references between roots survive the copy. The tests of sliced work set a
 * budget of four objects per frame and compare the progress after each frame with exact fractions.
 * That budget is static state, so the fixture puts the default back.
 */
#include "platform/scenes/SceneManager.h"
#include "common/LogCapture.h"
#include "common/PlatformServices.h"
#include "common/ScopedAssetRoot.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/NullBackend.h"
#include "platform/app/Routines.h"
#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Platform;

namespace ScenesTest
{
// A separate list from the SceneTest journal, with entries that start with the object's name and
// not with a label.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

/// Notes its lifecycle under its object's name, and where its link points.
class Probe : public Component
{
    PLATFORM_COMPONENT(Probe, Component)
    Platform::Ref<SceneObject> link;
    void Awake() override { Journal().push_back(Name() + ":Awake"); }
    void OnDisable() override { Journal().push_back(Name() + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(Name() + ":OnDestroy"); }
};
} // namespace ScenesTest

PLATFORM_DEFINE_TYPE(ScenesTest::Probe, "ScenesTest.Probe", PLATFORM_FIELD(link))

using ScenesTest::Journal;
using ScenesTest::Probe;

namespace
{
// A scene of aCount objects: root "Level" holding "Stage" with aCount - 2 "Item" children; the
// last item's probe links to the other root "Lights".
std::string LevelText(int aItems)
{
    // The scene holds aItems + 3 objects: Level, Stage, Lights and the items, so 8 items make 11.
    // Level links forward to Lights, a later root, and Lights links back to Level/Stage, so the
    // links can't all be resolved while the first root is being built.
    std::string items;
    // The comma goes before each item but the first; with no items the array stays empty, which is
    // still valid JSON.
    for (int i = 0; i < aItems; ++i)
        items += std::string(i == 0 ? "" : ",") + R"({"name": "Item)" + std::to_string(i) + R"("})";
    return R"({"objects": [
      {"name": "Level", "components": [{"type": "ScenesTest.Probe", "fields": {"link": "#Lights"}}],
       "children": [{"name": "Stage", "children": [)" +
           items + R"(]}]},
      {"name": "Lights", "components": [{"type": "ScenesTest.Probe", "fields": {"link": "#Level/Stage"}}]}
    ]})";
}

class SceneManagerTest : public testing::Test
{
protected:
    SceneManagerTest() { Journal().clear(); }
    // Without this, a budget of 4 set by one test would change how many frames the next one needs.
    ~SceneManagerTest() override { SceneManager::SetObjectsPerFrame(SceneManager::DefaultObjectsPerFrame); }

    void Write(const std::string& aResource, const std::string& aText) { _assets.Write(aResource, aText); }
    void Frame() { _loop.RunFrame(1.0f / 60.0f); }

    PlatformServicesGuard services; // first: resets before the world exists and after it is gone
    LogCapture errors{LogCapture::Keep::Errors};
    World world;

private:
    ScopedAssetRoot _assets;
    NullBackend _backend;
    // Declared after world and _backend because it is built from both: members are constructed in
    // order of declaration and destroyed in reverse, so the loop goes first.
    FrameLoop _loop{world, _backend};
};
} // namespace

TEST_F(SceneManagerTest, StartUpSceneLoadsAtOnceWithLinksBetweenRoots)
{
    Write("Scenes/Main", LevelText(3));
    // Loads without a frame being run: the scene, its links and the Awake calls are all complete
    // when this returns.
    Scene* scene = SceneManager::LoadScene("Main", world);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SceneManager::GetScene("Main"), scene);
    ASSERT_EQ(scene->RootCount(), 2u);
    SceneObject& level = scene->Root(0);
    SceneObject& lights = scene->Root(1);
    EXPECT_TRUE(level.IsLive());
    EXPECT_EQ(level.GetComponent<Probe>()->link, &lights);
    // The path "#Level/Stage" starts at a root's name and goes down through its children.
    EXPECT_EQ(lights.GetComponent<Probe>()->link, level.FindChild("Stage"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Level:Awake", "Lights:Awake"}));
}

TEST_F(SceneManagerTest, MissingOrMalformedScenesAreReported)
{
    Write("Scenes/Broken", "{\"objects\": [{\"name\": 3}]}");
    EXPECT_EQ(SceneManager::LoadScene("Nowhere", world), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Can't load scene `Nowhere`: there is no "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Scenes/Nowhere.json"), std::string::npos) << errors[0];

    errors.clear();
    EXPECT_EQ(SceneManager::LoadScene("Broken", world), nullptr);
    // Two errors are expected: one from reading the file, with the place of the mistake, and one
    // from the load that gave up.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Broken.json:1:23: objects[0].name:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Can't load scene `Broken`: its file has errors"), std::string::npos)
        << errors[1];
    // A load that fails must not leave an empty scene behind in the world.
    EXPECT_EQ(world.SceneCount(), 0u);

    errors.clear();
    auto operation = SceneManager::LoadSceneAsync("Broken");
    Frame();
    // A failed operation also counts as done, so code that waits on IsDone() doesn't hang and has
    // to ask Failed() as well.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(operation->GetScene(), nullptr);
    EXPECT_EQ(errors.size(), 1u) << "the file's own errors were logged when it was first read";
}

TEST_F(SceneManagerTest, LevelLoadsOverSeveralFramesWithRisingProgress)
{
    Write("Scenes/Level01", LevelText(8)); // 11 objects: Level, Stage, 8 items, Lights
    SceneManager::SetObjectsPerFrame(4);
    auto operation = SceneManager::LoadSceneAsync("Level01");
    bool completed = false;
    // Looks for the scene inside the callback, so completed becomes true only if the scene is
    // already there when the callback runs.
    operation->OnCompleted([&completed](SceneOperation& aOp) { completed = aOp.GetScene() != nullptr; });

    std::vector<float> progress;
    int frames = 0;
    // The limit of 20 frames turns an operation that never finishes into a failed check instead of
    // an endless loop.
    while (!operation->IsDone() && frames < 20)
    {
        Frame();
        ++frames;
        progress.push_back(operation->Progress());
        if (!operation->IsDone())
        {
            EXPECT_EQ(SceneManager::GetScene("Level01"), nullptr)
                << "no object is in the world before the end";
        }
    }
    // Frame 1 reads the file, frames 2-4 copy 4 + 4 + 3 objects; the third copy frame finishes.
    const std::vector<float> expected = {0.0f, 0.9f * 4 / 11, 0.9f * 8 / 11, 1.0f};
    // Copying fills the range from 0 to 0.9: 4 of 11 objects give about 0.33 and 8 of 11 about
    // 0.65. The frame that copies the last 3 also activates the scene, so 0.9 itself is never seen
    // here. The sizes have to match before the loop indexes both lists.
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(progress[i], expected[i]) << "frame " << i + 1;
    EXPECT_TRUE(completed);
    EXPECT_FALSE(operation->Failed());
    Scene* scene = SceneManager::GetScene("Level01");
    ASSERT_EQ(operation->GetScene(), scene);
    EXPECT_EQ(scene->Root(0).GetComponent<Probe>()->link, &scene->Root(1))
        << "links between roots follow the copy";
    EXPECT_EQ(scene->Root(0).FindPath("Stage/Item7")->Parent()->Name(), "Stage");
}

TEST_F(SceneManagerTest, ActivationWaitsAtNineTenthsUntilAllowed)
{
    Write("Scenes/Level01", LevelText(2));
    auto operation = SceneManager::LoadSceneAsync("Level01");
    // Set before the first frame, so the operation has no chance to activate the scene.
    operation->allowSceneActivation = false;
    // Five frames are more than this small scene needs, so the operation is held back by the flag
    // alone and not by copying still under way.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetScene("Level01"), nullptr);
    EXPECT_TRUE(Journal().empty()) << "Awake waits for activation";

    operation->allowSceneActivation = true;
    // All copying is done by now, so a single frame is enough to activate the scene and finish.
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_NE(SceneManager::GetScene("Level01"), nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Level:Awake", "Lights:Awake"}));
}

TEST_F(SceneManagerTest, SecondLoadOfASceneMakesAFreshCopy)
{
    Write("Scenes/Level01", LevelText(1));
    auto first = SceneManager::LoadSceneAsync("Level01");
    // Requested before the first load has run a frame, so both operations are pending on the same
    // file.
    auto second = SceneManager::LoadSceneAsync("Level01");
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_TRUE(first->IsDone() && second->IsDone());
    ASSERT_NE(first->GetScene(), second->GetScene());
    EXPECT_NE(&first->GetScene()->Root(0), &second->GetScene()->Root(0));
    // The link has to lead to the second copy's own Lights, not to the one in the first copy.
    EXPECT_EQ(second->GetScene()->Root(0).GetComponent<Probe>()->link, &second->GetScene()->Root(1));
}

TEST_F(SceneManagerTest, UnloadDisablesAllFirstThenDestroysOverFrames)
{
    Write("Scenes/Main",
          R"({"objects": [{"name": "Keeper", "components": [{"type": "ScenesTest.Probe"}]}]})");
    Write("Scenes/Level01", LevelText(8));
    ASSERT_NE(SceneManager::LoadScene("Main", world), nullptr);
    auto load = SceneManager::LoadSceneAsync("Level01");
    while (!load->IsDone())
        Frame();
    Frame();
    // Drops the Awake entries, so that only what the unload causes is compared.
    Journal().clear();

    // Lowered only after loading, so the small budget slices just the unload.
    SceneManager::SetObjectsPerFrame(4);
    auto unload = SceneManager::UnloadSceneAsync("Level01");
    EXPECT_EQ(SceneManager::GetScene("Level01"), nullptr) << "an unloading scene is gone for callers";
    // The first frame disables the whole scene and destroys nothing, so progress is still 0 and no
    // probe sees a half-removed scene while it is enabled.
    Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Level:OnDisable", "Lights:OnDisable"}));
    EXPECT_FLOAT_EQ(unload->Progress(), 0.0f);

    std::vector<float> progress;
    int frames = 0;
    while (!unload->IsDone() && frames < 20)
    {
        Frame();
        ++frames;
        progress.push_back(unload->Progress());
    }
    // 11 objects, 4 per frame, then one frame that removes the empty scene.
    const std::vector<float> expected = {4.0f / 11, 8.0f / 11, 0.99f, 1.0f};
    // After the third frame all 11 objects are gone, but progress is held at 0.99 until the empty
    // scene itself is removed in the fourth.
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(progress[i], expected[i]) << "frame " << i + 1;
    EXPECT_FALSE(unload->Failed());
    EXPECT_EQ(world.SceneCount(), 1u);
    EXPECT_NE(SceneManager::GetScene("Main"), nullptr);
    // Each probe must be destroyed exactly once, even though the work is cut into slices, and
    // Keeper in the other scene must not be touched.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Level:OnDestroy"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Lights:OnDestroy"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Keeper:OnDestroy"), 0);
    EXPECT_EQ(world.LiveObjectCount(), 1u);
}

TEST_F(SceneManagerTest, UnloadingASceneThatIsNotLoadedFails)
{
    auto unload = SceneManager::UnloadSceneAsync("Level09");
    // The operation comes back already finished and failed, with no frame run.
    EXPECT_TRUE(unload->IsDone());
    EXPECT_TRUE(unload->Failed());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Can't unload scene `Level09`: it is not loaded."), std::string::npos);
    bool called = false;
    unload->OnCompleted([&called](SceneOperation&) { called = true; });
    EXPECT_TRUE(called) << "a callback on a finished operation runs at once";
}

TEST_F(SceneManagerTest, UnloadThenLoadTheSameLevel)
{
    Write("Scenes/Level01", LevelText(2));
    auto load = SceneManager::LoadSceneAsync("Level01");
    while (!load->IsDone())
        Frame();
    // Declared outside the callback to keep the new operation within reach after the callback has
    // returned.
    std::shared_ptr<SceneOperation> reload;
    // Starts the new load from inside the unload's completion callback, so SceneManager has to
    // accept a request while it is finishing another operation.
    SceneManager::UnloadSceneAsync("Level01")->OnCompleted(
        [&reload](SceneOperation&) { reload = SceneManager::LoadSceneAsync("Level01"); });
    // reload stays empty until the callback has run, so it is tested before it is used.
    for (int i = 0; i < 20 && !(reload && reload->IsDone()); ++i)
        Frame();
    ASSERT_TRUE(reload && reload->IsDone());
    // Only the reloaded copy may remain; a count of 2 would mean that the old scene was still in
    // the world.
    EXPECT_EQ(world.SceneCount(), 1u);
    EXPECT_EQ(SceneManager::GetScene("Level01"), reload->GetScene());
}
