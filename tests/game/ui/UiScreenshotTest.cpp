#include "tests/game/ui/ScreenshotFixture.h"

#include "game/ui/kit/ObjectFactory.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/ui/transition/TransitionController.h"
#include "game/ui/transition/TransitionView.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"

#include <string>

using namespace Verdalune;

namespace
{
class UiScreenshotTest : public MenuTesting::ScreenshotFixture
{
protected:
    UiScreenshotTest() : ScreenshotFixture(540, 1170) {}
};
} // namespace

TEST_F(UiScreenshotTest, TestViewWithLevelLabelSlicedButtonAndRadialFill)
{
    auto* view =
        ObjectFactory::Create<Platform::UiWidget>("UI/TestView/TestView", &rootObject->GetTransform());
    ASSERT_NE(view, nullptr);
    view->SetAnchor(rootObject, 0, -10, 0, -10, 1, 10, 1, 10);
    Step();
    const Platform::Texture image = Shoot("ui_test_view");
    ASSERT_GT(image.Width(), 0);

    // The radial fill (0.65 of a turn, clockwise from twelve) covers the right side and the bottom
    // left of its disc but not the top left.
    const std::uint8_t* filled = At(image, 0 + 100, 180 + 40);
    const std::uint8_t* empty = At(image, 0 - 100, 180 + 60);
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(filled[2], 100); // orange
    EXPECT_GT(empty[2], 200);  // the pale disc
    // The button's middle is green; its caption's outline is darker green around white strokes.
    const std::uint8_t* button = At(image, -230, -160);
    EXPECT_GT(button[1], 150);
    EXPECT_LT(button[0], 160);
    // The label prints something other than the panel behind it.
    int inked = 0;
    for (float x = -120; x <= 120; x += 4)
        for (float y = 490; y <= 550; y += 4)
        {
            const std::uint8_t* p = At(image, x, y);
            inked += p[0] < 150 ? 1 : 0; // the dark outline
        }
    EXPECT_GT(inked, 20);
}

TEST_F(UiScreenshotTest, StartupCurtainWithPreloader)
{
    TransitionController* transition = menu->Create<TransitionController>();
    transition->ShowImmediately();
    Run(0.4f);
    const Platform::Texture image = Shoot("startup_curtain");
    ASSERT_GT(image.Width(), 0);
    const std::uint8_t* corner = At(image, -uiRoot->Width() / 2 + 5, uiRoot->Height() / 2 - 5);
    EXPECT_NEAR(corner[0], 0x3E, 12);
    EXPECT_NEAR(corner[1], 0x9E, 12);
    EXPECT_NEAR(corner[2], 0x6A, 12);
    // Some dot of the ring is drawn brighter than the curtain.
    int bright = 0;
    for (int i = 0; i < 8; ++i)
    {
        const float a = static_cast<float>(i) * 45 * Platform::Math::Deg2Rad;
        const std::uint8_t* p = At(image, std::cos(a) * 70, -120 + std::sin(a) * 70);
        bright += p[2] > 0xC0 ? 1 : 0;
    }
    EXPECT_GE(bright, 1);
}

TEST_F(UiScreenshotTest, TouchStickHeldAndDragged)
{
    auto* backdrop = world.CreateObject("Backdrop", rootObject)->AddComponent<Platform::UiSprite>();
    backdrop->color = Platform::Color(0.55f, 0.75f, 0.45f);
    backdrop->depth = -1000;
    backdrop->SetAnchor(rootObject, 0, 0, 0, 0, 1, 0, 1, 0);
    auto* stick = menu->Create<TouchStickController>();
    Step();
    stick->SetVisible(true);
    Run(0.3f);
    const Platform::Vector2 start = uiRoot->UiToScreen({60, -420});
    camera->ProcessTouch(0, Platform::TouchPhase::Began, start);
    camera->ProcessTouch(0, Platform::TouchPhase::Moved, start + Platform::Vector2(40, 25));
    Step();
    EXPECT_GT(stick->Force(), 0.5f);
    const Platform::Texture image = Shoot("touch_stick");
    ASSERT_GT(image.Width(), 0);
    // The base shows under the press point, lighter than the backdrop.
    const std::uint8_t* base = At(image, 60 - 90, -420);
    EXPECT_GT(base[2], 0.45f * 255 + 20);
}
