/*
 * Checks a notification over its full course of about 1.8 s: the container rises and turns opaque,
 * reaches its resting height at 1.5 s, then fades while climbing further until EventComplete fires
 * and the controller hides the view. A Show during that course changes the text alone.
 */
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/popup/PopupNotifyView.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "tests/game/ui/MenuFixture.h"

using namespace Verdalune;
using MenuTesting::MenuFixture;

namespace
{
class PopupNotifyTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        popup = menu->Create<PopupNotifyController>();
        view = popup->View();
        ASSERT_NE(view, nullptr);
        view->EventComplete.Add([this] { ++completes; });
    }

    float Y() const { return view->container->Object().GetTransform().LocalPosition().y; }

    PopupNotifyController* popup = nullptr;
    PopupNotifyView* view = nullptr;
    int completes = 0;
};
} // namespace

TEST_F(PopupNotifyTest, RisesStaysAndFadesOutThenHidesItself)
{
    EXPECT_FALSE(view->Active()) << "hidden until shown";
    popup->SetDescription("Not enough money!")->Show();
    EXPECT_TRUE(view->Active());
    EXPECT_EQ(view->description->text, "Not enough money!");
    Step();
    EXPECT_LT(Y(), -90);
    Run(0.25f);
    EXPECT_NEAR(view->container->alpha, 1, 1e-4);
    Run(1.25f);
    EXPECT_NEAR(Y(), 0, 1) << "risen after 1.5 s";
    popup->Hide();
    EXPECT_TRUE(view->Active()) << "Hide leaves the running notification alone";
    // Halfway through the 0.3 s fade: already above the resting height, not yet complete.
    Run(0.15f);
    EXPECT_GT(Y(), 0);
    EXPECT_EQ(completes, 0);
    Run(0.15f);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(Y(), 25, 1e-3);
    EXPECT_FALSE(view->Active()) << "the controller hides it when the fade ends";
}

TEST_F(PopupNotifyTest, ASecondNotificationWhileRunningOnlyChangesTheText)
{
    popup->SetDescription("Max level!")->Show();
    Run(1.0f);
    const float y = Y();
    popup->SetDescription("Oops!")->Show();
    Step();
    EXPECT_EQ(view->description->text, "Oops!");
    // At 1.0 s the container is still rising; a restart would have put it back below -90.
    EXPECT_GT(Y(), y) << "not restarted from below";
    Run(0.85f);
    EXPECT_EQ(completes, 1);
    // A second run begun at 1.0 s would end at 2.8 s, and this wait reaches 2.85 s.
    Run(1.0f);
    EXPECT_EQ(completes, 1) << "one completion for both";
    // Once finished, a new one plays in full again.
    popup->SetDescription("Max level!")->Show();
    Run(1.8f);
    EXPECT_EQ(completes, 2);
}
