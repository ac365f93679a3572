/*
 * Feeds touches and hovering pointers to a UiCamera and checks which object is hit and which
 * notifications it gets, in which order. Most positions are given in UI units around the screen's
 * centre and turned into screen pixels by the fixture. Recorder components write down the
 * notifications as text, so a whole gesture can be compared as one list. A touch picks its target
 * when it begins and keeps it until it ends, so tests end a touch before they probe again with the
 * same id. The last tests cover the conversions between coordinate spaces and the route from Input
 * through Update.
 */
#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/UiPanel.h"

using namespace Platform;
using UiTest::Recorder;
using UiTest::UiFixture;

namespace
{
class UiCameraTest : public UiFixture
{
protected:
    // Adds a 100 x 100 widget centred at (aX, aY) whose Recorder makes it a target for events. The
    // widget can be reached again through GetComponent.
    Recorder* Button(const std::string& aName, float aX, float aY, int aDepth = 0,
                     SceneObject* aParent = nullptr)
    {
        UiWidget* w = Add(aName, 100, 100, {aX, aY, 0}, aParent);
        w->depth = aDepth;
        return w->Object().AddComponent<Recorder>();
    }
    // Takes UI units, y up, and passes the matching screen pixels straight to the camera, without
    // going through Input.
    void Touch(int aId, TouchPhase aPhase, float aX, float aY)
    {
        camera->ProcessTouch(aId, aPhase, Screen(aX, aY));
    }
};
} // namespace

TEST_F(UiCameraTest, PressGoesToTheFrontMostTarget)
{
    Recorder* back = Button("Back", 0, 0, 1);
    Recorder* front = Button("Front", 20, 0, 2);
    Recorder* behindLater = Button("LaterButLower", 0, 0, 0);
    // x = 10 lies on all three: Back and LaterButLower span -50 to 50, Front spans -30 to 70.
    // Depth decides, not the order of creation.
    Touch(0, TouchPhase::Began, 10, 0);
    EXPECT_EQ(camera->PressedObject(0), &front->Object());
    EXPECT_TRUE(back->events.empty());
    EXPECT_TRUE(behindLater->events.empty());
    EXPECT_EQ(front->events, (std::vector<std::string>{"hover 1", "press 1"}));

    // Outside the front one only the back one is there.
    Touch(1, TouchPhase::Began, -40, 0);
    // x = -40 is left of Front's edge at -30, and Back's depth of 1 beats LaterButLower's 0.
    EXPECT_EQ(camera->PressedObject(1), &back->Object());
}

TEST_F(UiCameraTest, WidgetsThatTakeNoEventsAreSeenThrough)
{
    Recorder* button = Button("Button", 0, 0, 0);
    Add("Decoration", 500, 500)->depth = 10; // no handler, not a raycast target
    Touch(0, TouchPhase::Began, 0, 0);
    EXPECT_EQ(camera->PressedObject(0), &button->Object());

    UiWidget* blocker = Add("Blocker", 500, 500);
    blocker->depth = 10;
    blocker->raycastTarget = true;
    // The running touch keeps its button, so it has to end before a new press can find the
    // blocker.
    Touch(0, TouchPhase::Ended, 0, 0);
    Touch(0, TouchPhase::Began, 0, 0);
    EXPECT_EQ(camera->PressedObject(0), &blocker->Object());
}

TEST_F(UiCameraTest, ClippedAndInactiveWidgetsAreNotHit)
{
    auto* panel = Add<UiPanel>("Panel", 100, 100);
    panel->clipping = UiClipping::Rect;
    Recorder* wide = Button("Wide", 0, 0, 0, &panel->Object());
    // The button now spans -200 to 200 while its panel ends at 50, so x = 150 is on the button but
    // clipped away.
    wide->GetComponent<UiWidget>()->width = 400;
    Touch(0, TouchPhase::Began, 150, 0); // on the widget but outside its panel
    EXPECT_EQ(camera->PressedObject(0), nullptr);
    Touch(0, TouchPhase::Ended, 150, 0);

    Touch(0, TouchPhase::Began, 40, 0);
    EXPECT_EQ(camera->PressedObject(0), &wide->Object());
    Touch(0, TouchPhase::Ended, 40, 0);

    wide->Object().SetActive(false);
    Touch(0, TouchPhase::Began, 40, 0);
    EXPECT_EQ(camera->PressedObject(0), nullptr);
}

TEST_F(UiCameraTest, DragReportsMovementSinceTheLastNotification)
{
    Recorder* stick = Button("Stick", 0, 0);
    Touch(3, TouchPhase::Began, 0, 0);
    Touch(3, TouchPhase::Moved, 10, 0);
    Touch(3, TouchPhase::Stationary, 10, 0); // no movement, no drag
    Touch(3, TouchPhase::Moved, 15, -5);
    Touch(3, TouchPhase::Moved, 400, 300); // far outside: the pressed widget still gets it
    Touch(3, TouchPhase::Ended, 400, 300);
    // Each drag is the step from the last one: 15 - 10 = 5, then 400 - 15 = 385 and 300 - -5 =
    // 305. The release is off the widget, so hover ends before the press does and no click
    // follows.
    EXPECT_EQ(stick->events, (std::vector<std::string>{"hover 1", "press 1", "drag 10,0", "drag 5,-5",
                                                       "drag 385,305", "hover 0", "press 0"}));
    for (int id : stick->touchIds)
        EXPECT_EQ(id, 3);
}

TEST_F(UiCameraTest, ClickNeedsReleaseOverTheSameWidgetWithinTheThreshold)
{
    struct Case
    {
        const char* name;
        float releaseX;
        bool cancel;
        bool clicks;
    };
    // The click threshold lies between the slips of 30 and 45 units, which are also pixels on this
    // screen.
    const Case cases[] = {{"in place", 0, false, true},
                          {"small slip", 30, false, true},
                          {"dragged past the threshold", 45, false, false},
                          {"released off the widget", 200, false, false},
                          {"cancelled", 0, true, false}};
    for (const Case& c : cases)
    {
        Recorder* button = Button(std::string("Button ") + c.name, 0, 0);
        // The button reaches from -60 to 60, so the slip of 45 can fail only by its distance,
        // while 200 fails by place too.
        button->GetComponent<UiWidget>()->width = 120; // 45 units right is still on it
        Touch(0, TouchPhase::Began, 0, 0);
        Touch(0, TouchPhase::Moved, c.releaseX, 0);
        Touch(0, c.cancel ? TouchPhase::Canceled : TouchPhase::Ended, c.releaseX, 0);
        // Exactly one click counts, so a doubled notification would fail the cases that expect a
        // click.
        const bool clicked = std::count(button->events.begin(), button->events.end(), "click") == 1;
        EXPECT_EQ(clicked, c.clicks) << c.name;
        // The next button sits at the same place and depth, so this one must be out of the way.
        button->Object().SetActive(false);
    }
}

TEST_F(UiCameraTest, TwoTouchesKeepTheirOwnTargetsAndIds)
{
    Recorder* left = Button("Left", -200, 0);
    Recorder* right = Button("Right", 200, 0);
    Touch(0, TouchPhase::Began, -200, 0);
    Touch(1, TouchPhase::Began, 200, 0);
    Touch(1, TouchPhase::Moved, 210, 0);
    // The id stays readable after the call and names the touch processed last.
    EXPECT_EQ(UiCamera::CurrentTouchId(), 1);
    // Touch 1 moved in between, yet this step is measured from touch 0's own start: -190 - -200 =
    // 10.
    Touch(0, TouchPhase::Moved, -190, 0);
    EXPECT_EQ(left->events.back(), "drag 10,0");
    EXPECT_EQ(left->touchIds.back(), 0);
    EXPECT_EQ(right->events.back(), "drag 10,0");
    EXPECT_EQ(right->touchIds.back(), 1);
}

TEST_F(UiCameraTest, HoverFollowsAPointerWithoutPress)
{
    Recorder* a = Button("A", -200, 0);
    Recorder* b = Button("B", 200, 0);
    camera->ProcessHover(0, Screen(-200, 0));
    camera->ProcessHover(0, Screen(200, 0));
    // This point is on neither button, so B loses the hover and nothing gains it.
    camera->ProcessHover(0, Screen(0, 600));
    EXPECT_EQ(a->events, (std::vector<std::string>{"hover 1", "hover 0"}));
    EXPECT_EQ(b->events, (std::vector<std::string>{"hover 1", "hover 0"}));
}

TEST_F(UiCameraTest, DestroyedPressedObjectGetsNothingMore)
{
    Recorder* button = Button("Button", 0, 0);
    Touch(0, TouchPhase::Began, 0, 0);
    world.Destroy(button->Object());
    world.FlushDestroyed();
    // After the flush the button pointer is no longer valid, so from here on only the camera is
    // asked.
    EXPECT_EQ(camera->PressedObject(0), nullptr);
    Touch(0, TouchPhase::Moved, 5, 0); // must not reach the freed object
    Touch(0, TouchPhase::Ended, 5, 0);
    EXPECT_FALSE(camera->IsTouching(0));
}

TEST_F(UiCameraTest, ConvertsBetweenScreenViewportUiAndWorld)
{
    Input::SetScreenSize(1000, 2000); // UI 896 x 1792, 1000/896 pixels per unit
    EXPECT_EQ(camera->ScreenToUi({500, 1000}), Vector2(0, 0));
    // The right edge is half the UI width: 896 / 2 = 448. On the next line, the bottom edge at
    // -896 is screen y = 0.
    EXPECT_NEAR(camera->ScreenToUi({1000, 2000}).x, 448, 1e-3);
    EXPECT_NEAR(camera->UiToScreen({-448, -896}).y, 0, 1e-3);
    // The viewport's origin is the bottom-left corner: (0.75 - 0.5) * 896 = 224 and (0.25 - 0.5) *
    // 1792 = -448. z passes through.
    EXPECT_EQ(camera->ViewportToUi({0.75f, 0.25f, 3}), Vector3(224, -448, 3));
    EXPECT_EQ(camera->UiToViewport({224, -448, 3}), Vector3(0.75f, 0.25f, 3));
    // A world point through a 3D camera's mapping; z is dropped.
    auto toViewport = [](const Vector3& aWorld)
    { return Vector3(aWorld.x * 0.1f + 0.5f, aWorld.y * 0.1f + 0.5f, 9); };
    // The mapping gives viewport (1, 0), the bottom-right corner, which is (448, -896) in UI
    // units. An empty mapping gives zero.
    EXPECT_EQ(camera->WorldToUi({5, -5, 0}, toViewport), Vector3(448, -896, 0));
    EXPECT_EQ(camera->WorldToUi({5, -5, 0}, {}), Vector3(0, 0, 0));
}

TEST_F(UiCameraTest, UpdateRoutesTheTouchesOfInput)
{
    Input::Reset();
    // Set again after the reset, because Screen and the camera both depend on it.
    Input::SetScreenSize(828, 1792);
    Recorder* button = Button("Button", 0, 0);
    // Each phase gets a frame of its own, followed by one Update, so no phase hides another.
    Input::BeginFrame(0.016f);
    Input::FeedTouch(7, TouchPhase::Began, Screen(0, 0));
    camera->Update();
    Input::BeginFrame(0.016f);
    Input::FeedTouch(7, TouchPhase::Moved, Screen(4, 0));
    camera->Update();
    Input::BeginFrame(0.016f);
    Input::FeedTouch(7, TouchPhase::Ended, Screen(4, 0));
    camera->Update();
    // The finger lifts over the button after only 4 units, so a click follows the release and
    // hover ends last.
    EXPECT_EQ(button->events,
              (std::vector<std::string>{"hover 1", "press 1", "drag 4,0", "press 0", "click", "hover 0"}));
    Input::Reset();
}

TEST_F(UiCameraTest, WorldToUiThroughA3DCamera)
{
    SceneObject* eye = world.CreateObject("Main Camera");
    auto* camera3d = eye->AddComponent<Camera>();
    // Straight ahead of the camera is the middle of the screen.
    const Vector3 ui = camera->WorldToUi({0, 0, 10}, camera3d);
    EXPECT_NEAR(ui.x, 0, 1e-3);
    EXPECT_NEAR(ui.y, 0, 1e-3);
    EXPECT_EQ(ui.z, 0);
    // Above the view axis is above the middle.
    EXPECT_GT(camera->WorldToUi({0, 2, 10}, camera3d).y, 10);
    // The cast selects the overload that takes a camera. A null camera gives zero, as an empty
    // mapping does.
    EXPECT_EQ(camera->WorldToUi({0, 0, 10}, static_cast<const Camera*>(nullptr)), Vector3(0, 0, 0));
}
