#include "UiFixture.h"

#include "platform/render/UiDrawList.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"

using namespace Platform;
using UiTest::UiFixture;

namespace
{
class UiWidgetTest : public UiFixture
{
};
} // namespace

TEST_F(UiWidgetTest, RootWidthFollowsTheScreenAspect)
{
    struct Case
    {
        int width, height;
        float expected;
    };
    for (const Case& c : {Case{828, 1792, 828}, Case{1080, 1920, 1008}, Case{1792, 1792, 1792}})
    {
        Input::SetScreenSize(c.width, c.height);
        EXPECT_FLOAT_EQ(root->Width(), c.expected) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(root->Height(), 1792);
        EXPECT_FLOAT_EQ(root->PixelsPerUnit(), static_cast<float>(c.height) / 1792.0f);
    }
}

TEST_F(UiWidgetTest, AnchoredToTheRootReachesBeyondItOnEverySide)
{
    UiWidget* view = Add("View", 10, 10, {123, 45, 7});
    view->SetAnchor(rootObject, 0, -10, 0, -10, 1, 10, 1, 10);
    EXPECT_FLOAT_EQ(view->width, 848);
    EXPECT_FLOAT_EQ(view->height, 1812);
    EXPECT_EQ(view->GetTransform().LocalPosition(), Vector3(0, 0, 7)); // centred, z kept

    // The screen turns wider: the next layout pass follows.
    Input::SetScreenSize(1080, 1920);
    root->UpdateLayout();
    EXPECT_FLOAT_EQ(view->width, 1028);
}

TEST_F(UiWidgetTest, AnchorsFollowRelativePlacesAndThePivot)
{
    UiWidget* box = Add("Box", 400, 200, {100, 50, 0});
    UiWidget* child = Add("Child", 10, 10, {0, 0, 0}, &box->Object());
    child->pivot = {0, 1}; // top-left
    // Right half of the box, 5 units in from each edge.
    child->SetAnchor(&box->Object(), 0.5f, 5, 0, 5, 1, -5, 1, -5);
    EXPECT_FLOAT_EQ(child->width, 190);
    EXPECT_FLOAT_EQ(child->height, 190);
    // In the box's space: left edge at 5, top at 95; the top-left pivot sits there.
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vector3(5, 95, 0));
}

TEST_F(UiWidgetTest, OneSidedAnchorKeepsTheOtherSides)
{
    UiWidget* w = Add("W", 100, 40, {0, 0, 0});
    w->rightAnchor = {rootObject, 1, -20};
    root->UpdateLayout();
    // Left edge stays at -50; the right edge goes 20 units inside the screen's right edge (414).
    EXPECT_FLOAT_EQ(w->width, 394 - -50);
    EXPECT_FLOAT_EQ(w->GetTransform().LocalPosition().x, -50 + w->width / 2);
}

TEST_F(UiWidgetTest, AnchorToAPlainObjectUsesItsPosition)
{
    SceneObject* point = world.CreateObject("Point", rootObject);
    point->GetTransform().SetLocalPosition({30, -40, 0});
    UiWidget* w = Add("W", 1, 1);
    w->SetAnchor(point, 0, -10, 0, -10, 0, 10, 0, 10);
    EXPECT_FLOAT_EQ(w->width, 20);
    EXPECT_EQ(w->GetTransform().LocalPosition(), Vector3(30, -40, 0));
}

TEST_F(UiWidgetTest, AlphaMultipliesDownTheHierarchy)
{
    auto* panel = Add<UiPanel>("Panel", 300, 300);
    panel->alpha = 0.5f;
    SceneObject* plain =
        world.CreateObject("NoWidget", &panel->Object()); // objects without widgets pass it on
    auto* sprite = Add<UiSprite>("Sprite", 100, 100, {0, 0, 0}, plain);
    sprite->alpha = 0.5f;
    sprite->color = Color(1, 0, 0, 0.8f);
    EXPECT_FLOAT_EQ(sprite->FinalAlpha(), 0.25f);

    UiDrawList list;
    root->BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(list.quads[0].color.r, 1);
}

TEST_F(UiWidgetTest, DrawListIsInScreenPixelsFromTheTopLeft)
{
    Input::SetScreenSize(414, 896); // half the UI's pixels: one pixel per two units
    auto* sprite = Add<UiSprite>("Sprite", 200, 100, {100, 200, 0});
    UiDrawList list;
    root->BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    const UiQuad& q = list.quads[0];
    // Centre (100, 200) in UI units is (207 + 50, 448 - 100) in pixels; the quad is 100 x 50.
    EXPECT_EQ(q.position[0], Vector2(257 - 50, 348 - 25)); // top-left
    EXPECT_EQ(q.position[2], Vector2(257 + 50, 348 + 25)); // bottom-right
    EXPECT_EQ(q.clip, Vector4(0, 0, 0, 0));
    EXPECT_EQ(q.texture, nullptr);
    (void)sprite;
}

TEST_F(UiWidgetTest, DrawOrderIsPanelDepthThenDepthThenHierarchy)
{
    auto* front = Add<UiSprite>("Front", 10, 10);
    front->depth = 5;
    auto* back = Add<UiSprite>("Back", 10, 10);
    back->depth = 1;
    auto* later = Add<UiSprite>("SameDepthLater", 10, 10);
    later->depth = 5;
    auto* panel = Add<UiPanel>("LowPanel", 10, 10);
    panel->depth = -1;
    auto* inPanel = Add<UiSprite>("InPanel", 10, 10, {0, 0, 0}, &panel->Object());
    inPanel->depth = 100;

    std::vector<std::string> order;
    for (const UiRoot::Entry& e : root->CollectWidgets())
        order.push_back(e.widget->Object().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"LowPanel", "InPanel", "Back", "Front", "SameDepthLater"}));
}

TEST_F(UiWidgetTest, ClippingPanelCutsItsChildren)
{
    auto* panel = Add<UiPanel>("Panel", 200, 100, {0, 0, 0});
    panel->clipping = UiClipping::Rect;
    Add<UiSprite>("Inside", 400, 400, {0, 0, 0}, &panel->Object());
    UiDrawList list;
    root->BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    // 200 x 100 units around the centre of a 828 x 1792 screen (one pixel per unit).
    EXPECT_EQ(list.quads[0].clip, Vector4(314, 846, 200, 100));
}

TEST_F(UiWidgetTest, InactiveAndDisabledWidgetsAreNotDrawn)
{
    auto* hidden = Add<UiSprite>("Hidden", 10, 10);
    hidden->Object().SetActive(false);
    auto* disabled = Add<UiSprite>("Disabled", 10, 10);
    disabled->SetEnabled(false);
    Add<UiSprite>("UnderDisabled", 10, 10, {0, 0, 0}, &disabled->Object());
    UiDrawList list;
    root->BuildDrawList(list);
    EXPECT_EQ(list.quads.size(), 1u); // only the child of the disabled widget
}
