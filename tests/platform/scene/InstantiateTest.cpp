/*
 * Checks that World::Instantiate makes a full copy of an object tree, and that the field tables of
 * the component types describe their members correctly. The fixture builds a detached template
 * whose Linker holds values and references of several kinds; the tests copy it and compare. A
 * reference to something inside the template must lead to its counterpart in the copy, while one
 * to an outside object stays as it is. The TypeInfo tests look at kinds, enum names and
 * type-checked component references without the template.
 */
#include "SceneTestTypes.h"

#include "platform/scene/World.h"

#include <gtest/gtest.h>

using namespace Platform;
using SceneTest::Linker;
using SceneTest::Recorder;

namespace
{
// Template: Root(Linker) -> Body(Recorder) -> Tip ; Linker points at Body, Tip, its Recorder and an
// object outside the template.
struct TemplateFixture : ::testing::Test
{
    void SetUp() override
    {
        outside = world.CreateObject("Outside");
        // CreateDetached hands over ownership; AddChild passes it on to the parent and returns a
        // plain pointer, so root keeps the whole tree alive.
        root = SceneObject::CreateDetached("Root");
        SceneObject* body = root->AddChild(SceneObject::CreateDetached("Body"));
        SceneObject* tip = body->AddChild(SceneObject::CreateDetached("Tip"));
        // An inactive object with a layer and a tag of its own shows that these settings are
        // copied as well.
        tip->SetActive(false);
        tip->SetLayer(7);
        tip->SetTag("Point");
        body->GetTransform().SetLocalPosition({0, 2, 0});
        auto* recorder = body->AddComponent<Recorder>();
        recorder->label = "body";
        linker = root->AddComponent<Linker>();
        linker->object = tip;
        linker->recorder = recorder;
        // One entry inside the template, one outside and one null: the three cases a copied
        // reference can meet.
        linker->objects = {body, outside, nullptr};
        linker->waypoints = {{tip, 0.5f}, {outside, 2.0f}};
        linker->mood = SceneTest::Mood::Wild;
        linker->count = 42;
        linker->text = "hello";
        linker->offset = {1, 2, 3};
    }

    World world;
    SceneObject* outside = nullptr;
    std::unique_ptr<SceneObject> root;
    Linker* linker = nullptr;
};
} // namespace

TEST_F(TemplateFixture, CopiesValuesAndRemapsInnerReferences)
{
    SceneObject* copy = world.Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    SceneObject* body = copy->FindPath("Body");
    SceneObject* tip = copy->FindPath("Body/Tip");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(tip, nullptr);
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, linker);

    // The expected objects were looked up by path in the copy, so a pointer still aimed at the
    // template would fail here.
    EXPECT_EQ(copied->object, tip);
    EXPECT_EQ(copied->recorder, body->GetComponent<Recorder>());
    EXPECT_EQ(copied->recorder->label, "body");
    ASSERT_EQ(copied->objects.size(), 3u);
    EXPECT_EQ(copied->objects[0], body);
    EXPECT_EQ(copied->objects[1], outside);
    EXPECT_EQ(copied->objects[2], nullptr);
    ASSERT_EQ(copied->waypoints.size(), 2u);
    EXPECT_EQ(copied->waypoints[0].target, tip);
    EXPECT_FLOAT_EQ(copied->waypoints[0].weight, 0.5f);
    EXPECT_EQ(copied->waypoints[1].target, outside); // outside the template: kept
    EXPECT_EQ(copied->mood, SceneTest::Mood::Wild);
    EXPECT_EQ(copied->count, 42);
    EXPECT_EQ(copied->text, "hello");
    EXPECT_EQ(copied->offset, Vector3(1, 2, 3));

    EXPECT_FALSE(tip->ActiveSelf());
    EXPECT_EQ(tip->Layer(), 7);
    EXPECT_TRUE(tip->CompareTag("Point"));
    EXPECT_EQ(body->GetTransform().LocalPosition(), Vector3(0, 2, 0));

    // The template itself is untouched and never part of the world.
    EXPECT_EQ(linker->object, root->FindPath("Body/Tip"));
    EXPECT_FALSE(root->IsLive());
    EXPECT_EQ(world.LiveObjectCount(), 4u); // Outside + the three copies
}

TEST_F(TemplateFixture, CopyAwakesOnlyWhatIsActive)
{
    // The journal is shared, so it is emptied to hold only what this Instantiate causes.
    SceneTest::Journal().clear();
    SceneObject* copy = world.Instantiate(*root, Vector3(5, 0, 0), Math::Euler(0, 90, 0));
    // The entries carry the label "body", which was set on the template's recorder, so field
    // values must be in place before Awake runs. Each entry appears once: the detached template
    // adds none.
    EXPECT_EQ(SceneTest::Journal(), (std::vector<std::string>{"body:Awake", "body:OnEnable"}));
    // Body sits at (0, 2, 0) in its parent, on the axis of the 90 degree turn, so the rotation
    // does not move it and x stays 5.
    EXPECT_NEAR(copy->FindPath("Body")->GetTransform().Position().x, 5.0f, 1e-5f);
    EXPECT_TRUE(root->FindPath("Body")->GetComponent<Recorder>() != nullptr);
}

TEST_F(TemplateFixture, EachCopyIsIndependent)
{
    SceneObject* a = world.Instantiate(*root);
    SceneObject* b = world.Instantiate(*root);
    a->GetComponent<Linker>()->count = 1;
    EXPECT_EQ(b->GetComponent<Linker>()->count, 42);
    // Each Linker points at the Tip of its own copy, so the two differ.
    EXPECT_NE(a->GetComponent<Linker>()->object, b->GetComponent<Linker>()->object);
}

TEST_F(TemplateFixture, InstantiatingALiveObjectUnderAParent)
{
    SceneObject* live = world.Instantiate(*root);
    SceneObject* holder = world.CreateObject("Holder");
    holder->GetTransform().SetPosition({0, 10, 0});
    // The source is a live object this time, and its inner references are remapped just as a
    // detached template's are.
    SceneObject* copy = world.Instantiate(*live, holder);
    EXPECT_EQ(copy->Parent(), holder);
    EXPECT_EQ(copy->GetComponent<Linker>()->object, copy->FindPath("Body/Tip"));
    // The holder's height of 10 plus Body's local 2 gives 12.
    EXPECT_NEAR(copy->FindPath("Body")->GetTransform().Position().y, 12.0f, 1e-5f);
}

TEST(TypeInfo, FieldTableDescribesKinds)
{
    const TypeInfo& type = Linker::StaticType();
    ASSERT_NE(type.FindField("objects"), nullptr);
    EXPECT_EQ(type.FindField("objects")->kind, FieldKind::Array);
    EXPECT_EQ(type.FindField("objects")->element->kind, FieldKind::ObjectRef);
    EXPECT_EQ(type.FindField("recorder")->kind, FieldKind::ComponentRef);
    // Types are compared by address, so each must have a single TypeInfo.
    EXPECT_EQ(type.FindField("recorder")->type, &Recorder::StaticType());
    EXPECT_EQ(type.FindField("waypoints")->element->kind, FieldKind::Struct);
    const FieldInfo* mood = type.FindField("mood");
    EXPECT_EQ(mood->kind, FieldKind::Enum);
    // Enum values need not be consecutive: Wild is 3 and nothing is named 1. NameOf goes by value
    // and returns null for an unnamed one.
    EXPECT_EQ(mood->enumInfo->ValueOf("Wild"), 3);
    // NameOf returns a C string; wrapping it compares the text instead of the addresses.
    EXPECT_EQ(std::string(mood->enumInfo->NameOf(0)), "Calm");
    EXPECT_EQ(mood->enumInfo->NameOf(1), nullptr);
    EXPECT_EQ(TypeRegistry::Find("SceneTest.Linker"), &type);
    EXPECT_EQ(TypeRegistry::Find("Nope"), nullptr);
}

TEST(TypeInfo, ComponentRefRejectsAComponentOfAnotherType)
{
    World world;
    SceneObject* object = world.CreateObject("A");
    auto* linker = object->AddComponent<Linker>();
    const FieldInfo* field = Linker::StaticType().FindField("recorder");
    // setComponent checks the type at run time: a Linker is refused with false and the field stays
    // null.
    EXPECT_FALSE(field->setComponent(field->Address(static_cast<Component*>(linker)), linker));
    EXPECT_EQ(linker->recorder, nullptr);
    auto* derived = object->AddComponent<SceneTest::Derived>();
    // A component of a derived type is accepted where the field asks for its base.
    EXPECT_TRUE(field->setComponent(field->Address(static_cast<Component*>(linker)), derived));
    EXPECT_EQ(linker->recorder, derived);
}
