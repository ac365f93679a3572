/*
 * Opens each meta screen, runs its animation for a set time, then renders one image and probes a
 * few pixels of it rather than comparing whole pictures. Probe points are UI coordinates around
 * the screen's centre with y pointing up, and At turns them into image bytes. The time passed to
 * Run before Shoot decides which moment of the animation is captured.
 */
#include "game/ui/leadboard/LeadboardController.h"
#include "game/ui/leadboard/LeadboardList.h"
#include "game/ui/leadboard/LeadboardRow.h"
#include "game/ui/leadboard/LeadboardView.h"
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/rateus/RateUsController.h"
#include "game/ui/rateus/RateUsView.h"
#include "game/ui/rateus/StarButton.h"
#include "game/ui/settings/SettingsController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/random/Random.h"
#include "platform/ui/UiSprite.h"
#include "tests/game/ui/ScreenshotFixture.h"

#include <string>

using namespace Verdalune;

namespace
{
/// The meta screens on a phone-sized screen (414 × 896 px), over a sandy backdrop that stands in
/// for the level behind them.
class MetaScreenshotTest : public MenuTesting::ScreenshotFixture
{
protected:
    MetaScreenshotTest() : ScreenshotFixture(414, 896) {}

    void SetUp() override
    {
        ScreenshotFixture::SetUp();
        // GTEST_SKIP returns only from the base SetUp, so this one has to check for itself before
        // it goes on.
        if (IsSkipped())
            return;
        // The fixed seed makes whatever the screens draw from Random the same on every run.
        Platform::Random::Seed(5);
        auto* backdrop = world.CreateObject("Backdrop", rootObject)->AddComponent<Platform::UiSprite>();
        // Red is 0.86 of 255, about 219, so a probe that finds red below 90 can only be on a
        // dimmed part.
        backdrop->color = Platform::Color(0.86f, 0.72f, 0.5f);
        backdrop->depth = -1000;
        backdrop->SetAnchor(rootObject, 0, 0, 0, 0, 1, 0, 1, 0);
    }

    /// Whether the pixel is close to the colour.
    static bool Near(const std::uint8_t* aPixel, int aR, int aG, int aB, int aTolerance = 40)
    {
        // Each channel must differ by less than the tolerance; alpha is ignored. With 40, a wanted
        // 0x4C (76) accepts 37 to 115.
        return std::abs(aPixel[0] - aR) < aTolerance && std::abs(aPixel[1] - aG) < aTolerance &&
               std::abs(aPixel[2] - aB) < aTolerance;
    }
};
} // namespace

TEST_F(MetaScreenshotTest, LeaderboardWhileThePlayerRowTravels)
{
    // The saved place is set before Show and lies far from 8, so the row is still travelling after
    // two seconds. The assertion on IsScrollTo guards that timing.
    SaveBoxLoader::Load().leadboardPlace = 40;
    auto* board = menu->Create<LeadboardController>();
    board->SetRange(8, 8)->Show();
    Run(2.0f);
    ASSERT_TRUE(board->View()->list->IsScrollTo()) << "mid-travel";
    const Platform::Texture image = Shoot("leaderboard_travel");
    ASSERT_GT(image.Width(), 0);
    // The floating row (yellow) sits at the list's origin, over the dimmed backdrop's panel.
    const Platform::Vector3 origin = board->View()->list->Object().GetTransform().LocalPosition() +
                                     board->View()->popup->Object().GetTransform().LocalPosition();
    EXPECT_TRUE(Near(At(image, origin.x - 150, origin.y + 40), 0xFF, 0xE2, 0x7A, 60));
    // The dimmed background around the popup.
    EXPECT_LT(At(image, -400, 880)[0], 90);
}

TEST_F(MetaScreenshotTest, SettingsWithTheVibrationOff)
{
    Platform::AudioMixer mixer;
    auto* settings = menu->Create<SettingsController>();
    menu->Create<RateUsController>();
    settings->SetAudioMixer(&mixer);
    SaveBoxLoader::Load().enableVibro = false;
    settings->Show();
    Run(1.0f);
    const Platform::Texture image = Shoot("settings");
    ASSERT_GT(image.Width(), 0);
    // The title bar has slid down to the top edge; the panel is up.
    EXPECT_TRUE(Near(At(image, 0, 880), 0x4C, 0xAF, 0x50));
    EXPECT_TRUE(Near(At(image, 0, 0), 0xFF, 0xF8, 0xE8, 30));
}

TEST_F(MetaScreenshotTest, RateUsWithThreeStars)
{
    menu->Create<PopupNotifyController>();
    auto* rateUs = menu->Create<RateUsController>();
    rateUs->Show();
    // The popup gets time to open before the tap, and the later run lets the stars finish
    // changing.
    Run(0.6f);
    // Index 2 is the third star, so the amount read below is 3.
    Tap(rateUs->View()->Stars()[2]->GetComponent<UIButtonTrigger>());
    Run(2.2f);
    const Platform::Texture image = Shoot("rate_us_three_stars");
    ASSERT_GT(image.Width(), 0);
    ASSERT_EQ(rateUs->View()->GetStarsAmount(), 3);
    // The third star is gold, the fourth grey.
    const float y = 60;
    // The third star is centred at x = 0, so the fourth lies one interval to its right. Gold has
    // high red and low blue.
    const float interval = rateUs->View()->interval;
    EXPECT_GT(At(image, 0, y)[0], 200);
    EXPECT_LT(At(image, 0, y)[2], 120);
    EXPECT_LT(At(image, interval, y)[0], 200);
}

TEST_F(MetaScreenshotTest, PopupNotification)
{
    auto* popup = menu->Create<PopupNotifyController>();
    popup->SetDescription("Not enough money!")->Show();
    Run(1.4f);
    const Platform::Texture image = Shoot("popup_notify");
    ASSERT_GT(image.Width(), 0);
    // The bare backdrop's green is about 184 here, so a value below 110 means the plate covers it.
    EXPECT_LT(At(image, -320, 260)[1], 110) << "the dark plate behind the text";
}
