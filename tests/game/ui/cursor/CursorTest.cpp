/*
 * Checks that the cursor follows the pointer and turns between its up and down poses, either
 * through fed mouse input or by calling Down on the view directly. Input is fed before the Step
 * that reads it, and the pose is compared only after the turn has had time to end.
 */
#include "game/ui/cursor/CursorController.h"
#include "game/ui/cursor/CursorView.h"
#include "platform/scene/Transform.h"
#include "tests/game/ui/MenuFixture.h"

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
class CursorTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // MenuFixture leaves the camera out of the container, so it is registered before the
        // controller is created.
        container.RegisterSingleton<Platform::UiCamera>(camera);
        cursor = menu->Create<CursorController>();
        view = cursor->View();
        ASSERT_NE(view, nullptr);
    }

    Platform::Transform& Pivot() const { return view->pivot->GetTransform(); }

    CursorController* cursor = nullptr;
    CursorView* view = nullptr;
};
} // namespace

TEST_F(CursorTest, FollowsThePointerAndTiltsWhilePressed)
{
    EXPECT_TRUE(view->Object().ActiveSelf()) << "shown as soon as it is created";
    const Platform::Vector2 screen = uiRoot->UiToScreen({120, -300});
    Platform::Input::FeedMouseMove(screen);
    Step();
    EXPECT_NEAR(Pivot().LocalPosition().x, 120 + view->offset.x, 1);
    EXPECT_NEAR(Pivot().LocalPosition().y, -300 + view->offset.y, 1);

    Platform::Input::BeginFrame(1.0f / 60);
    Platform::Input::FeedMouseButton(0, true, screen);
    Step();
    EXPECT_EQ(view->State(), 1);
    // No button event follows, so the button stays held while the tilt plays out.
    Platform::Input::BeginFrame(1.0f / 60);
    Run(0.3f);
    EXPECT_NEAR(Pivot().LocalEulerAngles().z, view->downRotation.z, 0.01);
    Platform::Input::BeginFrame(1.0f / 60);
    Platform::Input::FeedMouseButton(0, false, screen);
    Step();
    EXPECT_EQ(view->State(), 0);
    Run(0.3f);
    EXPECT_NEAR(Pivot().LocalEulerAngles().z, view->upRotation.z, 0.01);
}

TEST_F(CursorTest, PressingTwiceStartsTheDownAnimationOnce)
{
    view->Down(1);
    Run(0.1f);
    // The turn is only partly done here, so a restart would bring the angle back below this value.
    const float z = Pivot().LocalEulerAngles().z;
    view->Down(1);
    Step();
    EXPECT_GE(Pivot().LocalEulerAngles().z, z) << "not restarted from the up pose";
    view->Down(0);
    view->Down(0);
    EXPECT_EQ(view->State(), 0);
}
