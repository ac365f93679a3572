/*
 * Checks the order in which World calls component hooks, and when destroyed objects stop being
 * updated, found and counted. There is no frame loop here: tests call FixedUpdate, Update,
 * LateUpdate and FlushDestroyed themselves and compare the journal with an exact list, so an extra
 * or misplaced call fails as well as a lacking one. Adding a component to an active object runs
 * Awake and OnEnable at once, which is why many tests clear the journal again after their setup.
 */
#include "SceneTestTypes.h"
#include "common/LogCapture.h"

#include "platform/log/EngineLog.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

using namespace Platform;
using SceneTest::Journal;
using SceneTest::Recorder;

namespace
{
class WorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Journal().clear();
        EngineLog::SetConsoleEnabled(false);
    }
    // The console switch is shared by the whole process, so it is turned back on for the tests
    // that follow.
    void TearDown() override { EngineLog::SetConsoleEnabled(true); }

    // Sets the label only after AddComponent has returned, so Awake and OnEnable on an active
    // object are still noted under "r".
    Recorder* AddRecorder(SceneObject& aObject, std::string aLabel)
    {
        auto* recorder = aObject.AddComponent<Recorder>();
        recorder->label = std::move(aLabel);
        return recorder;
    }

    World world;
};
} // namespace

TEST_F(WorldTest, LifecycleOrderAcrossAFrame)
{
    SceneObject* object = world.CreateObject("A");
    AddRecorder(*object, "a"); // Awake and OnEnable run at once, with the label still default
    Journal().clear();
    world.FixedUpdate(); // not started yet: no fixed update before Start
    world.Update();
    world.LateUpdate();
    // A second frame shows that Start is called once and not before each Update.
    world.Update();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate", "a:Update"}));
}

TEST_F(WorldTest, InactiveObjectAwakesOnFirstActivation)
{
    SceneObject* parent = world.CreateObject("Parent");
    parent->SetActive(false);
    SceneObject* child = world.CreateObject("Child", parent);
    // The object is inactive through its parent, so adding the component calls no hook at all, not
    // even Awake.
    auto* recorder = child->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    world.Update();
    EXPECT_TRUE(Journal().empty());

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    // A further round of deactivation and activation repeats OnDisable and OnEnable but not Awake.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable"}));
}

TEST_F(WorldTest, DisabledComponentSkipsUpdateAndBalancesEnableCalls)
{
    SceneObject* object = world.CreateObject("A");
    auto* recorder = object->AddComponent<Recorder>();
    recorder->SetEnabled(false);
    recorder->SetEnabled(false);
    Journal().clear();
    // Start is held back as well: a component disabled before its first frame gets neither Start
    // nor Update.
    world.Update();
    EXPECT_TRUE(Journal().empty());
    // Enabling calls OnEnable at once, outside a frame, and leaves Start for the next Update.
    recorder->SetEnabled(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:OnEnable"}));
}

TEST_F(WorldTest, DestructionIsDeferredToTheEndOfTheFrame)
{
    SceneObject* root = world.CreateObject("Root");
    SceneObject* child = world.CreateObject("Child", root);
    AddRecorder(*root, "root");
    AddRecorder(*child, "child");
    EXPECT_EQ(world.LiveObjectCount(), 2u);
    Journal().clear();

    world.Destroy(*root);
    // Destroying the root marks the child too, before anything is freed.
    EXPECT_TRUE(root->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(world.Find("Child"), child); // still there until the flush
    world.Update();                        // but no longer updated
    EXPECT_TRUE(Journal().empty());

    Journal().clear();
    world.FlushDestroyed();
    // The flush finishes one object before the next, parent first, with OnDisable ahead of
    // OnDestroy for each.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root:OnDisable", "root:OnDestroy", "child:OnDisable",
                                                   "child:OnDestroy"}));
    EXPECT_EQ(world.Find("Child"), nullptr);
    EXPECT_EQ(world.LiveObjectCount(), 0u);
    EXPECT_EQ(world.LiveComponentCount(), 0u);
}

TEST_F(WorldTest, DestroyingAComponentKeepsItFindableUntilTheFlush)
{
    SceneObject* object = world.CreateObject("A");
    auto* recorder = object->AddComponent<Recorder>();
    world.Destroy(*recorder);
    world.Destroy(*recorder); // twice is harmless
    // Looking a component up does not skip those already marked for destruction.
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
    world.FlushDestroyed();
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.LiveComponentCount(), 0u);
}

TEST_F(WorldTest, PendingComponentDestroyInsideADestroyedSceneIsForgotten)
{
    Scene& level = world.CreateScene("Level");
    SceneObject* object = world.CreateObject("A", nullptr, &level);
    auto* recorder = object->AddComponent<Recorder>();
    world.Destroy(*recorder);
    // Frees the object and its recorder right away, while the recorder is still waiting for the
    // flush.
    world.DestroyScene(level);
    world.FlushDestroyed(); // must not touch the freed component
    EXPECT_EQ(world.GetScene("Level"), nullptr);
    EXPECT_EQ(world.LiveComponentCount(), 0u);
}

TEST_F(WorldTest, FindSkipsInactiveObjectsAndSearchesScenesInOrder)
{
    Scene& first = world.ActiveScene();
    Scene& second = world.CreateScene("Second");
    // The hidden Stage sits in the scene that is searched first, so finding the other one proves
    // that inactive objects are passed over and the search goes on.
    SceneObject* hidden = world.CreateObject("Stage", nullptr, &first);
    hidden->SetActive(false);
    SceneObject* parent = world.CreateObject("Holder", nullptr, &second);
    SceneObject* stage = world.CreateObject("Stage", parent);
    // This match is a child and not a root, so the search has to go down the tree of the second
    // scene.
    EXPECT_EQ(world.Find("Stage"), stage);
    EXPECT_EQ(world.Find("Nope"), nullptr);
}

TEST_F(WorldTest, ComponentLookupFollowsTheTypeChain)
{
    SceneObject* object = world.CreateObject("A");
    auto* derived = object->AddComponent<SceneTest::Derived>();
    // A lookup by base type finds the derived component; the IsA checks below show that the
    // relation holds in one direction only.
    EXPECT_EQ(object->GetComponent<Recorder>(), derived);
    EXPECT_EQ(object->GetComponent<SceneTest::Linker>(), nullptr);
    EXPECT_TRUE(SceneTest::Derived::StaticType().IsA(Recorder::StaticType()));
    EXPECT_FALSE(Recorder::StaticType().IsA(SceneTest::Derived::StaticType()));
    EXPECT_EQ(world.FindComponent<Recorder>(), derived);
}

TEST_F(WorldTest, AFailingUpdateIsReportedAndTheFrameGoesOn)
{
    LogCapture errors(LogCapture::Keep::Errors);
    SceneObject* object = world.CreateObject("Bomb");
    object->AddComponent<SceneTest::Throwing>();
    // Added to the same object after the throwing component, so its entries show that the failure
    // stops neither the object's other components nor the frame.
    AddRecorder(*object, "after");
    Journal().clear();
    world.Update();
    ASSERT_EQ(errors.size(), 1u);
    // The message names the hook, the registered type name, the object and the text of the
    // exception.
    EXPECT_NE(errors[0].find("Update of `SceneTest.Throwing` on `Bomb` failed: boom"), std::string::npos);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"after:Start", "after:Update"}));
}

TEST_F(WorldTest, ALaterComponentStartsBeforeItsFirstUpdate)
{
    SceneObject* object = world.CreateObject("A");
    AddRecorder(*object, "first");
    world.Update();
    AddRecorder(*object, "late");
    Journal().clear();
    world.Update();
    // The late component starts and updates within the same frame, after the first one's Update:
    // starting is done per component and not in a pass ahead of all updates.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first:Update", "late:Start", "late:Update"}));
}

// The world walks only the components whose type has a per-frame hook; data-only ones (like a
// level's thousands of grass blades) cost its frame loops nothing, and still are found.
TEST(WorldPerFrame, OnlyTypesWithPerFrameHooksAreWalked)
{
    EXPECT_TRUE(SceneTest::Recorder::StaticType().runsPerFrame);
    EXPECT_TRUE(SceneTest::Derived::StaticType().runsPerFrame) << "hooks inherited from a base count";
    EXPECT_FALSE(SceneTest::Linker::StaticType().runsPerFrame);
    // Component itself counts as running per frame, so a class without its own descriptor is not
    // left out of the frame loops by mistake.
    EXPECT_TRUE(Platform::Component::StaticType().runsPerFrame) << "classes without a descriptor run";

    Platform::World world;
    Platform::SceneObject* object = world.CreateObject("Holder");
    auto* linker = object->AddComponent<SceneTest::Linker>();
    auto* recorder = object->AddComponent<SceneTest::Recorder>();
    recorder->label = "r";
    SceneTest::Journal().clear();
    world.Update();
    world.LateUpdate();
    // Linker shares the object but adds nothing to the journal; the next check shows that a lookup
    // still reaches it.
    EXPECT_EQ(SceneTest::Journal(), (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
    EXPECT_EQ(world.FindComponent<SceneTest::Linker>(), linker);
    // Destroying one leaves the other walked.
    world.Destroy(*linker);
    world.FlushDestroyed();
    SceneTest::Journal().clear();
    world.Update();
    // Only Update appears: removing the linker must not make the recorder start again.
    EXPECT_EQ(SceneTest::Journal(), (std::vector<std::string>{"r:Update"}));
}
