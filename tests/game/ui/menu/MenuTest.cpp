/*
 * Checks the menu's controller registry and the UI helpers that views are built on. Create makes a
 * controller, registers it and runs AddedToEngine before it returns; lookups and DestroyController
 * then work by type and take the first match. Counting controllers report set-up and removal
 * through two counters shared by the whole file, which SetUp clears before each test. The other
 * tests cover anchoring, animation rows, child activation and loading objects by path, with small
 * elements hung under the fixture's root object.
 */
#include "tests/game/ui/MenuFixture.h"

#include "game/ui/kit/ObjectFactory.h"
#include "game/ui/kit/TransformExtension.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
// Global because Create builds the controller without arguments here, so a test has no way to hand
// it a counter. Every instance adds to the same two numbers, derived types included.
int gAdded = 0;
int gRemoved = 0;

/// A controller that counts its set-up and tear-down.
class CountingController : public Korvane::ISystem, public IController
{
public:
    void Show() override {}
    void Hide() override {}
    void AddedToEngine() override { ++gAdded; }
    void RemovedFromEngine() override { ++gRemoved; }
};

class OtherController : public CountingController
{
};

class MenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        gAdded = gRemoved = 0;
    }

    UIElement* Element(const std::string& aName, float aWidth, float aHeight)
    {
        Platform::SceneObject* object = world.CreateObject(aName, rootObject);
        auto* widget = object->AddComponent<Platform::UiWidget>();
        widget->width = aWidth;
        widget->height = aHeight;
        return object->AddComponent<UIElement>();
    }
};
} // namespace

TEST_F(MenuTest, CreateRegistersEachControllerAsASystem)
{
    CountingController* first = menu->Create<CountingController>();
    CountingController* second = menu->Create<CountingController>();
    EXPECT_EQ(gAdded, 2); // AddedToEngine ran inside Create
    EXPECT_NE(first, second);
    EXPECT_EQ(menu->GetController<CountingController>(), first);
    EXPECT_TRUE(menu->ContainsController<CountingController>());
    EXPECT_EQ(menu->Get<CountingController>(), first); // the scenario's own lookup agrees
    EXPECT_EQ(Korvane::KorEngine::Get<Menu>(), menu);
}

TEST_F(MenuTest, DestroyControllerRemovesOnlyTheFirstOfItsType)
{
    CountingController* first = menu->Create<CountingController>();
    CountingController* second = menu->Create<CountingController>();
    (void)first;
    menu->DestroyController<CountingController>();
    EXPECT_EQ(gRemoved, 1);
    EXPECT_EQ(menu->GetController<CountingController>(), second);
    EXPECT_EQ(menu->Controllers().size(), 1u);

    // A type never created: nothing happens.
    menu->DestroyController<OtherController>();
    // The CountingController that remains is only the base of the requested type, so it must not
    // be taken for a match.
    EXPECT_EQ(gRemoved, 1);
    EXPECT_EQ(menu->GetController<OtherController>(), nullptr);
    EXPECT_FALSE(menu->ContainsController<OtherController>());
}

TEST_F(MenuTest, GetControllerFindsDerivedTypes)
{
    menu->Create<CountingController>();
    OtherController* other = menu->Create<OtherController>();
    EXPECT_EQ(menu->GetController<OtherController>(), other);
}

TEST_F(MenuTest, AnchorToTheRootCoversItPlusTenUnits)
{
    UIElement* view = Element("View", 5, 5);
    // Offsets go left, top, right, bottom. Moving the left edge by -10 and the right by 10 adds 20
    // to the width, and equal margins keep the centre at the origin.
    view->SetAnchor(rootObject, -10, 10, 10, -10);
    EXPECT_FLOAT_EQ(view->Widget()->width, uiRoot->Width() + 20);
    EXPECT_FLOAT_EQ(view->Widget()->height, uiRoot->Height() + 20);
    EXPECT_EQ(view->GetTransform().LocalPosition(), Platform::Vector3(0, 0, 0));
}

TEST_F(MenuTest, AnchorOffsetsRoundHalvesToEven)
{
    UIElement* view = Element("View", 5, 5);
    // Two values per sign tell this rule from others: 2.5 gives 2 and 3.5 gives 4, where rounding
    // halves up would give 3 and 4, and truncation 2 and 3.
    view->SetAnchor(rootObject, 2.5f, 3.5f, -2.5f, -3.5f);
    const Platform::UiWidget* w = view->Widget();
    EXPECT_EQ(w->leftAnchor.absolute, 2);
    EXPECT_EQ(w->topAnchor.absolute, 4);
    EXPECT_EQ(w->rightAnchor.absolute, -2);
    EXPECT_EQ(w->bottomAnchor.absolute, -4);
    EXPECT_FLOAT_EQ(w->leftAnchor.relative, 0);
    EXPECT_FLOAT_EQ(w->topAnchor.relative, 1);
}

TEST_F(MenuTest, AnchorAroundAPositionKeepsTheSize)
{
    UIElement* badge = Element("Badge", 100, 40);
    // Pinned to the top-right corner, centred 60 units in and 30 down.
    badge->SetAnchor(rootObject, Platform::Vector2(-60, -30), 1, 1, 1, 1);
    const Platform::UiWidget* w = badge->Widget();
    EXPECT_FLOAT_EQ(w->width, 100);
    EXPECT_FLOAT_EQ(w->height, 40);
    // Positions count from the root's centre, so half the width reaches the right edge: with a
    // width of 1000, x is 500 - 60 = 440.
    EXPECT_FLOAT_EQ(w->GetTransform().LocalPosition().x, uiRoot->Width() / 2 - 60);
    EXPECT_FLOAT_EQ(w->GetTransform().LocalPosition().y, uiRoot->Height() / 2 - 30);
}

TEST_F(MenuTest, PlayAnimationRunsTheMatchingRowsAndCallsBackPerRow)
{
    UIElement* view = Element("View", 100, 100);
    Platform::UiWidget* target = view->Widget();
    AnimationItem fade;
    fade.target = target;
    fade.kind = AnimationKind::Show;
    fade.style = AnimationStyle::Alpha;
    fade.from = {0, 0, 0};
    fade.to = {1, 0, 0};
    fade.duration = 0.2f;
    // The copies keep target and duration, so the two Show rows differ in style and values, and
    // `leave` differs from `fade` in kind alone.
    AnimationItem grow = fade;
    grow.style = AnimationStyle::Scale;
    grow.from = {0.5f, 0.5f, 0.5f};
    grow.to = {1, 1, 1};
    AnimationItem leave = fade;
    leave.kind = AnimationKind::Hide;
    view->animations = {fade, grow, leave};

    int calls = 0;
    // No row is of kind Pop, so nothing plays and the callback never runs.
    view->PlayAnimation(AnimationKind::Pop, [&calls] { ++calls; });
    Run(0.3f);
    EXPECT_EQ(calls, 0);

    view->PlayAnimation(AnimationKind::Show, [&calls] { ++calls; });
    EXPECT_FLOAT_EQ(target->alpha, 0); // start values at once
    EXPECT_FLOAT_EQ(view->GetTransform().LocalScale().x, 0.5f);
    Run(0.3f);
    // One call for each of the two Show rows; 0.3 s outlasts their 0.2 s.
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(target->alpha, 1);
    EXPECT_FLOAT_EQ(view->GetTransform().LocalScale().x, 1);

    view->PlayAnimation(AnimationKind::Show, [&calls] { ++calls; });
    Step();
    view->StopAnimation(AnimationKind::Show);
    Run(0.3f);
    EXPECT_EQ(calls, 2); // stopped rows never complete
    // Stopping leaves the value where one frame brought it, near 0, rather than jumping to the
    // end.
    EXPECT_LT(target->alpha, 0.5f);
}

TEST_F(MenuTest, ActivateAllTouchesOnlyDirectChildren)
{
    Platform::SceneObject* child = world.CreateObject("Child", rootObject);
    Platform::SceneObject* grandchild = world.CreateObject("Grandchild", child);
    // Both flags are off beforehand, and ActiveSelf reads an object's own flag, so activating the
    // parent can't make the grandchild look active.
    child->SetActive(false);
    grandchild->SetActive(false);
    TransformExtension::ActivateAll(rootObject->GetTransform());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(grandchild->ActiveSelf());
}

TEST_F(MenuTest, ObjectFactoryInstantiatesUnderTheParentOrAsserts)
{
    auto* view = ObjectFactory::Create<Platform::UiWidget>("UI/TouchStickView/TouchStickView",
                                                           &rootObject->GetTransform());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Object().Parent(), rootObject);
    // The first component of the type among the children when the root has none.
    auto* sprite = ObjectFactory::Create<Platform::UiSprite>("UI/TouchStickView/TouchStickView", nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Object().Name(), "Background");

    // A path with no object gives null and a logged error, so callers have to check the result.
    EXPECT_EQ(ObjectFactory::Create<Platform::UiWidget>("UI/NoSuchView/NoSuchView", nullptr), nullptr);
    EXPECT_TRUE(Logged("Can't create object at resource path `UI/NoSuchView/NoSuchView`!"));
}
