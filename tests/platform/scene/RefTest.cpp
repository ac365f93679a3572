/*
 * Checks that a Ref reads as null once its target is freed, whether through a flushed Destroy, a
 * destroyed scene or the release of a detached tree, and that using such a reference throws
 * MissingReference. The fixture builds a two-object tree and keeps raw pointers beside the
 * references, so a test can compare a live reference with the address it should hold.
 * World::Destroy leaves the target readable and FlushDestroyed carries the destruction out, so
 * tests call them in that order before they expect null. The later tests follow references through
 * templates, instantiated copies and a hook that throws in mid-frame.
 */
#include "SceneTestTypes.h"

#include "platform/log/EngineLog.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

using namespace Platform;
using SceneTest::Linker;
using SceneTest::Recorder;

namespace
{
// Parent(Recorder) -> Child(Recorder), with a reference of each kind into the tree.
struct RefFixture : ::testing::Test
{
    void SetUp() override
    {
        parent = world.CreateObject("Parent");
        child = world.CreateObject("Child", parent);
        parentRecorder = parent->AddComponent<Recorder>();
        childRecorder = child->AddComponent<Recorder>();
        toChild = child;
        toChildTransform = &child->GetTransform();
        toChildRecorder = childRecorder;
        toParentRecorder = parentRecorder;
    }

    World world;
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    Recorder* parentRecorder = nullptr;
    Recorder* childRecorder = nullptr;
    Ref<SceneObject> toChild;
    Ref<Transform> toChildTransform;
    Ref<Recorder> toChildRecorder;
    // Held as the base type Component although its target is a Recorder, so the fixture covers a
    // reference set through a base class as well.
    Ref<Component> toParentRecorder;
};
} // namespace

TEST_F(RefFixture, ReadsItsTargetUntilTheDestructionIsCarriedOut)
{
    world.Destroy(*parent);
    // Still there for the rest of the frame, as every destroyed object is.
    EXPECT_EQ(toChild.Get(), child);
    EXPECT_EQ(toChildRecorder.Get(), childRecorder);
    // From here child and childRecorder dangle, so the checks below compare with nullptr and never
    // with the old addresses.
    world.FlushDestroyed();
    EXPECT_EQ(toChild, nullptr);
    EXPECT_EQ(toChildTransform, nullptr);
    EXPECT_EQ(toChildRecorder, nullptr);
    // Only the parent was passed to Destroy, yet references to both objects and their components
    // clear, since destruction takes the whole subtree.
    EXPECT_EQ(toParentRecorder, nullptr);
    EXPECT_FALSE(toChild);
}

TEST_F(RefFixture, AComponentDestroyedAloneLeavesItsObject)
{
    world.Destroy(*childRecorder);
    world.FlushDestroyed();
    EXPECT_EQ(toChildRecorder, nullptr);
    EXPECT_EQ(toChild, child);
    EXPECT_EQ(toChildTransform, &child->GetTransform());
    EXPECT_EQ(toParentRecorder, parentRecorder);
}

TEST_F(RefFixture, DestroyingTheSceneClearsReferencesIntoIt)
{
    Scene& other = world.CreateScene("Other");
    SceneObject* there = world.CreateObject("There", nullptr, &other);
    Ref<SceneObject> toThere = there;
    world.DestroyScene(other);
    // No FlushDestroyed is needed here: destroying a scene frees its objects at once, unlike
    // Destroy on a single object.
    EXPECT_EQ(toThere, nullptr);
    EXPECT_EQ(toChild, child);
}

TEST_F(RefFixture, OnDestroyOfADestroyedTreeStillSeesTheTree)
{
    // The hooks of a destroyed tree run while all of it still exists, references included.
    struct Watcher : Component
    {
        Ref<SceneObject> sibling;
        // Points at a local of the test, because the watcher itself is freed before the result is
        // read.
        bool* out = nullptr;
        void OnDestroy() override { *out = sibling != nullptr; }
    };
    bool sawSibling = false;
    // Watcher has no type macro, so the test builds it itself and hands it over through
    // AttachComponent; the result is cast back to reach its fields.
    auto* watcher = static_cast<Watcher*>(parent->AttachComponent(std::make_unique<Watcher>()));
    watcher->sibling = child;
    watcher->out = &sawSibling;
    world.Destroy(*parent);
    world.FlushDestroyed();
    EXPECT_TRUE(sawSibling);
    EXPECT_EQ(toChild, nullptr);
}

TEST_F(RefFixture, DereferencingANoneReferenceThrowsInsteadOfReadingFreedMemory)
{
    world.Destroy(*child);
    world.FlushDestroyed();
    // The arrow operator throws before Name() is entered, so the freed object is not touched.
    EXPECT_THROW((void)toChild->Name(), MissingReference);
    EXPECT_THROW((void)toChildTransform->Position(), MissingReference);
    // A reference that never had a target behaves like one whose target is gone.
    Ref<Recorder> unset;
    EXPECT_THROW((void)*unset, MissingReference);
}

TEST_F(RefFixture, CopiesAndConversionsWatchTheSameTarget)
{
    Ref<SceneObject> copy = toChild;
    Ref<Component> widened = toChildRecorder;
    // One entry that will be freed, one that survives and one that starts as null: only list[0]
    // may change.
    std::vector<Ref<SceneObject>> list{child, parent, nullptr};
    world.Destroy(*child);
    world.FlushDestroyed();
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(widened, nullptr);
    EXPECT_EQ(list[0], nullptr);
    EXPECT_EQ(list[1], parent);
    EXPECT_EQ(list[2], nullptr);
    copy = parent; // a reference can be pointed anew
    EXPECT_EQ(copy, parent);
}

TEST(Ref, FreeingATemplateClearsReferencesIntoIt)
{
    auto root = SceneObject::CreateDetached("Template");
    // Ownership of Inner moves into root; the raw pointer stays valid only as long as root lives.
    SceneObject* inner = root->AddChild(SceneObject::CreateDetached("Inner"));
    Ref<SceneObject> toInner = inner;
    Ref<Recorder> toRecorder = inner->AddComponent<Recorder>();
    // A detached tree belongs to no world, so releasing its owner frees it directly, with no
    // flush.
    root.reset();
    EXPECT_EQ(toInner, nullptr);
    EXPECT_EQ(toRecorder, nullptr);
}

TEST(Ref, FieldsOfACopyReadAsNoneWhenTheirTargetGoes)
{
    // A copy's references point into the copy (remapped) or stay outside it; both follow the
    // lifetime of what they point at.
    World world;
    SceneObject* outside = world.CreateObject("Outside");
    auto root = SceneObject::CreateDetached("Root");
    SceneObject* tip = root->AddChild(SceneObject::CreateDetached("Tip"));
    auto* linker = root->AddComponent<Linker>();
    linker->object = tip;
    linker->recorder = tip->AddComponent<Recorder>();
    linker->waypoints = {{outside, 1.0f}};
    SceneObject* copy = world.Instantiate(*root);
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_EQ(copied->object, copy->FindChild("Tip"));

    // Destroys a target inside the copy and one outside it in the same flush, so direct fields and
    // a field nested in a vector of structs are both checked.
    world.Destroy(*copy->FindChild("Tip"));
    world.Destroy(*outside);
    world.FlushDestroyed();
    EXPECT_EQ(copied->object, nullptr);
    EXPECT_EQ(copied->recorder, nullptr);
    EXPECT_EQ(copied->waypoints[0].target, nullptr);
    EXPECT_EQ(linker->object, tip); // the template keeps its own
}

TEST(Ref, AHookThatUsesANoneReferenceIsReportedAndTheFrameGoesOn)
{
    struct Follower : Component
    {
        Ref<SceneObject> target;
        int updates = 0;
        void Update() override
        {
            // Counted before the dereference, so the frame in which the next line throws still
            // adds one.
            ++updates;
            (void)target->GetTransform().Position();
        }
    };
    World world;
    SceneObject* target = world.CreateObject("Target");
    SceneObject* object = world.CreateObject("Follower");
    auto* follower = static_cast<Follower*>(object->AttachComponent(std::make_unique<Follower>()));
    follower->target = target;
    auto* after = world.CreateObject("After")->AddComponent<Recorder>();
    // The first frame has a live target: updates becomes 1, and the recorder gets its Start here,
    // which keeps Start out of the journal checked below.
    world.Update();
    world.Destroy(*target);
    world.FlushDestroyed();
    // The failure expected in the second update is reported through the log; this keeps it off the
    // console until the frame is over.
    EngineLog::SetConsoleEnabled(false);
    SceneTest::Journal().clear();
    after->label = "after";
    world.Update();
    EngineLog::SetConsoleEnabled(true);
    EXPECT_EQ(follower->updates, 2);
    EXPECT_EQ(SceneTest::Journal(), (std::vector<std::string>{"after:Update"}));
}
