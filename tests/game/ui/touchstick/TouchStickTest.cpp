#include "tests/game/ui/MenuFixture.h"

#include "game/ui/touchstick/TouchStickController.h"
#include "game/ui/touchstick/TouchStickView.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSprite.h"

using namespace Verdalune;
using MenuTesting::MenuFixture;
using Platform::TouchPhase;
using Platform::Vector2;
using Platform::Vector3;

namespace
{
/// The shipped stick template (radius 100) under the UI root, initialised by a first frame.
class TouchStickTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        stick = menu->Create<TouchStickController>();
        ASSERT_NE(stick->View(), nullptr);
        view = stick->View();
        Step();
        Run(0.3f); // settles at the rest place
    }

    /// Screen pixels of a root-space point.
    Vector2 Px(float aX, float aY) const { return uiRoot->UiToScreen({aX, aY}); }
    void Press(int aId, Vector2 aAt) { camera->ProcessTouch(aId, TouchPhase::Began, aAt); }
    void MoveTo(int aId, Vector2 aAt) { camera->ProcessTouch(aId, TouchPhase::Moved, aAt); }
    void Lift(int aId, Vector2 aAt) { camera->ProcessTouch(aId, TouchPhase::Ended, aAt); }
    float RestY() const { return 0.2f * resize->Height() - resize->Height() / 2; }

    TouchStickController* stick = nullptr;
    TouchStickView* view = nullptr;
};

void ExpectDirection(const TouchStickController* aStick, Vector2 aExpected)
{
    EXPECT_NEAR(aStick->Direction().x, aExpected.x, 1e-4);
    EXPECT_NEAR(aStick->Direction().y, aExpected.y, 1e-4);
}
} // namespace

TEST_F(TouchStickTest, RestsThirtyPercentBelowTheCentre)
{
    EXPECT_NEAR(view->GetTransform().LocalPosition().y, -0.3f * 1792, 1e-3);
    EXPECT_NEAR(view->GetTransform().LocalPosition().x, 0, 1e-4);
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(view->Object().Parent(), rootObject);
    // Knob and base start at the visible alpha.
    EXPECT_FLOAT_EQ(view->sprStick->alpha, 0.4f);
}

TEST_F(TouchStickTest, PressPlacesTheStickUnderTheFinger)
{
    Press(0, Px(120, 300));
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_NEAR(view->GetTransform().LocalPosition().x, 120, 1e-3);
    EXPECT_NEAR(view->GetTransform().LocalPosition().y, 300, 1e-3);
    Run(0.5f); // the rest tween was killed: it stays
    EXPECT_NEAR(view->GetTransform().LocalPosition().y, 300, 1e-3);
}

TEST_F(TouchStickTest, DirectionClampsAtTheRadiusAndTheBaseStays)
{
    const float r = view->radius;
    Press(0, Px(0, 0));
    MoveTo(0, Px(3 * r, 0));
    ExpectDirection(stick, {1, 0});
    EXPECT_FLOAT_EQ(stick->Force(), 1);
    // The drag is not clamped: the finger has to come back to the radius before the knob moves.
    MoveTo(0, Px(1.0f * r, 0)); // back by 2 r: on the radius
    ExpectDirection(stick, {1, 0});
    MoveTo(0, Px(0.5f * r, 0)); // another 0.5 r
    ExpectDirection(stick, {0.5f, 0});
    MoveTo(0, Px(0, 0)); // another 0.5 r: back on the base
    ExpectDirection(stick, {0, 0});
}

TEST_F(TouchStickTest, HalfRadiusAndAngles)
{
    const float r = view->radius;
    Press(0, Px(0, 0));
    MoveTo(0, Px(r / 2, 0));
    ExpectDirection(stick, {0.5f, 0});
    EXPECT_NEAR(stick->Angle(), 0, 1e-4);
    EXPECT_NEAR(view->sprStick->GetTransform().LocalPosition().x, r / 2, 1e-3);
    MoveTo(0, Px(r / 2, -2 * r)); // now mostly below the press point
    MoveTo(0, Px(0, -2 * r));
    EXPECT_NEAR(stick->Angle(), -90, 1e-3);
}

TEST_F(TouchStickTest, ReleaseZeroesTheDirectionAtOnceAndTheKnobGlidesHome)
{
    const float r = view->radius;
    Press(0, Px(0, 0));
    MoveTo(0, Px(r, 0));
    Lift(0, Px(r, 0));
    ExpectDirection(stick, {0, 0});
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_NEAR(view->sprStick->GetTransform().LocalPosition().x, r, 1e-3); // not moved yet
    Step();
    const float afterOne = view->sprStick->GetTransform().LocalPosition().x;
    EXPECT_NEAR(afterOne, r * (1 - 4.0f / 60.0f), 1e-3);
    Run(2);
    EXPECT_LT(view->sprStick->GetTransform().LocalPosition().x, 1);
    EXPECT_NEAR(view->GetTransform().LocalPosition().y, RestY(), 1e-3); // back to its rest place
}

TEST_F(TouchStickTest, SecondFingerChangesNothing)
{
    const float r = view->radius;
    Press(0, Px(0, 0));
    MoveTo(0, Px(r / 2, 0));
    Press(1, Px(-300, 200));
    MoveTo(1, Px(-300, 600));
    ExpectDirection(stick, {0.5f, 0});
    EXPECT_NEAR(view->GetTransform().LocalPosition().x, 0, 1e-3); // not moved to the second finger
    Lift(1, Px(-300, 600));
    EXPECT_TRUE(stick->IsTouched());
    Lift(0, Px(r / 2, 0));
    EXPECT_FALSE(stick->IsTouched());
    ExpectDirection(stick, {0, 0});
}

TEST_F(TouchStickTest, DisablingWhileHeldResetsAndIgnoresDrags)
{
    const float r = view->radius;
    Press(0, Px(0, 0));
    MoveTo(0, Px(r / 2, 0));
    stick->SetEnable(false);
    EXPECT_FALSE(stick->IsTouched());
    ExpectDirection(stick, {0, 0});
    MoveTo(0, Px(r, 0));
    ExpectDirection(stick, {0, 0});
    EXPECT_EQ(view->sprStick->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    Lift(0, Px(r, 0));
    // A press on a disabled stick is ignored too.
    Press(2, Px(0, 0));
    EXPECT_FALSE(stick->IsTouched());
}

TEST_F(TouchStickTest, DragIsScaledFromPixelsToUiUnits)
{
    // 1000 pixels across and a UI 828 units wide: a pixel is 0.828 units.
    Platform::Input::SetScreenSize(1000, 2165);
    Step();
    ASSERT_FLOAT_EQ(resize->Width(), 828);
    view->radius = 500;
    const Vector2 start{500, 1000};
    Press(0, start);
    MoveTo(0, start + Vector2(100, 0));
    EXPECT_NEAR(view->sprStick->GetTransform().LocalPosition().x, 82.8f, 1e-3);
}

TEST_F(TouchStickTest, ResizeMovesItOnlyWhenNotHeld)
{
    Press(0, Px(50, 50));
    Platform::Input::SetScreenSize(1080, 2340);
    Step();
    Run(0.3f);
    EXPECT_NEAR(view->GetTransform().LocalPosition().y, 50, 1e-3);
    Lift(0, Px(50, 50));
    Run(0.3f);
    EXPECT_NEAR(view->GetTransform().LocalPosition().y, RestY(), 1e-3);
    EXPECT_FLOAT_EQ(resize->Height(), 1792);
}

TEST_F(TouchStickTest, TouchCallbackRunsOnceAndEventsEveryTime)
{
    int touches = 0, releases = 0, callbacks = 0;
    view->EventTouch.Add([&touches] { ++touches; });
    view->EventRelease.Add([&releases] { ++releases; });
    stick->OnTouch([&callbacks] { ++callbacks; });
    for (int i = 0; i < 2; ++i)
    {
        Press(0, Px(0, 0));
        Lift(0, Px(0, 0));
    }
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(touches, 2);
    EXPECT_EQ(releases, 2);
}

TEST_F(TouchStickTest, SetVisibleFadesKnobAndBase)
{
    stick->SetVisible(false);
    Run(0.15f);
    EXPECT_FLOAT_EQ(view->sprStick->alpha, 0);
    EXPECT_FLOAT_EQ(view->sprBackground->alpha, 0);
    // An invisible but enabled stick still steers.
    Press(0, Px(0, 0));
    MoveTo(0, Px(view->radius, 0));
    ExpectDirection(stick, {1, 0});
    stick->SetVisible(true);
    Run(0.15f);
    EXPECT_FLOAT_EQ(view->sprStick->alpha, 0.4f);
}

TEST_F(TouchStickTest, RemovingTheControllerDestroysTheView)
{
    Platform::SceneObject* object = &view->Object();
    menu->DestroyController<TouchStickController>();
    EXPECT_TRUE(object->IsDestroyed());
    Step();
    // Its resize subscription outlives it and must do nothing now.
    Platform::Input::SetScreenSize(1080, 1920);
    Step();
    EXPECT_EQ(resize->EventResized.Count(), 1u);
}
