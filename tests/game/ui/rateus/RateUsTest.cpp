/*
 * Checks the rating dialog. Tapping a star selects it and those before it; Rate then either asks
 * for a star through the separate popup or shows a picture, logs and closes after a delay. Left
 * alone, the dialog offers a maybe-later button at 2.5 s, which a rating cancels. The timers start
 * at Show or at a tap, so the waits in these tests add up from those moments.
 */
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/popup/PopupNotifyView.h"
#include "game/ui/rateus/RateUsController.h"
#include "game/ui/rateus/RateUsView.h"
#include "game/ui/rateus/StarButton.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "tests/game/ui/MetaFixture.h"

#include <vector>

using namespace Verdalune;
using MenuTesting::MetaFixture;

namespace
{
class RateUsTest : public MetaFixture
{
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        popup = menu->Create<PopupNotifyController>();
        rateUs = menu->Create<RateUsController>();
        view = rateUs->View();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->Stars().size(), 5u);
    }

    // Star indexes start at 0, so tapping index 2 selects three stars.
    void TapStar(int aIndex)
    {
        Tap(view->Stars()[static_cast<std::size_t>(aIndex)]->GetComponent<UIButtonTrigger>());
    }

    std::vector<bool> Selected() const
    {
        std::vector<bool> selected;
        for (const StarButton* star : view->Stars())
            selected.push_back(star->IsSelected());
        return selected;
    }

    PopupNotifyController* popup = nullptr;
    RateUsController* rateUs = nullptr;
    RateUsView* view = nullptr;
};
} // namespace

TEST_F(RateUsTest, StarsArePlacedInARowAndSelectUpToTheTappedOne)
{
    for (int i = 0; i < 5; ++i)
    {
        const StarButton* star = view->Stars()[static_cast<std::size_t>(i)];
        EXPECT_EQ(star->Index(), i);
        // Index 2 is the centre: with an interval of 100 the stars stand at -200, -100, 0, 100 and
        // 200.
        EXPECT_FLOAT_EQ(star->Object().GetTransform().LocalPosition().x, (i - 2) * view->interval);
    }
    rateUs->Show();
    TapStar(2);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(view->GetStarsAmount(), 3);
    TapStar(2);
    EXPECT_EQ(view->GetStarsAmount(), 3) << "the same star again changes nothing";
    TapStar(4);
    TapStar(1);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, false, false, false}))
        << "a lower star deselects the rest";
    // Selection changes at once, but the sprite stays until its pop-out has ended, hence the wait.
    Run(0.3f);
    EXPECT_TRUE(view->Stars()[1]->sprStar->Object().ActiveSelf());
    EXPECT_FALSE(view->Stars()[3]->sprStar->Object().ActiveSelf()) << "hidden once its pop-out ended";

    rateUs->Hide();
    Run(1.0f);
    rateUs->Show();
    EXPECT_EQ(view->GetStarsAmount(), 0) << "opening again clears the stars";
}

TEST_F(RateUsTest, MaybeLaterAppearsAfterTwoAndAHalfSecondsAndClosesTheDialog)
{
    int calls = 0;
    rateUs->OnNext([&] { ++calls; })->Show();
    Run(2.4f);
    EXPECT_FALSE(view->btnMaybeLater->Active());
    Run(0.2f);
    EXPECT_TRUE(view->btnMaybeLater->Active());
    Tap(view->btnMaybeLater);
    Run(0.2f);
    EXPECT_EQ(calls, 0);
    Run(0.1f);
    EXPECT_EQ(calls, 1);
    Run(1.0f);
    EXPECT_FALSE(view->Object().ActiveSelf());
    EXPECT_EQ(calls, 1);
}

TEST_F(RateUsTest, RatingWithoutAStarAsksForOneAndKeepsTheDialogOpen)
{
    rateUs->Show();
    Run(0.6f);
    Tap(view->btnRate);
    EXPECT_TRUE(popup->View()->Active());
    EXPECT_EQ(popup->View()->description->text, "Tap on a star to rate us :)");
    // An accepted rating moves on within 1.3 s of the tap, so a dialog still open after 2 s shows
    // that none was accepted.
    Run(2.0f);
    EXPECT_TRUE(view->Object().ActiveSelf());
    EXPECT_FALSE(Logged("Set rating"));
}

TEST_F(RateUsTest, AQuickRatingLogsItClosesAfterAnotherSecondAndNeverShowsMaybeLater)
{
    int calls = 0;
    rateUs->OnNext([&] { ++calls; })->Show();
    Run(1.0f);
    TapStar(2);
    Tap(view->btnRate);
    EXPECT_TRUE(view->sprSmile->Object().ActiveSelf());
    // The pictures are indexed by the number of stars, not by the star's index: index 2 means
    // three stars and entry 3.
    EXPECT_EQ(view->sprSmile->spriteName, view->ratingSmiles[3]);
    Run(0.5f);
    EXPECT_GT(view->sprSmile->Object().GetTransform().LocalPosition().y, 90) << "the picture floats up";
    Run(0.7f);
    EXPECT_FALSE(Logged("System rating popup"));
    Run(0.1f);
    EXPECT_TRUE(Logged("System rating popup is not implemented yet!"));
    Run(2.0f);
    EXPECT_EQ(calls, 1);
    // By now 4.3 s have passed since Show, well past the 2.5 s at which the button would have
    // appeared.
    EXPECT_FALSE(view->btnMaybeLater->Active()) << "the rating cancelled the maybe-later button";
    EXPECT_FALSE(view->Object().ActiveSelf());
}

TEST_F(RateUsTest, ARatingBeyondThePicturesStillCloses)
{
    // Five entries cover indexes 0..4, and five stars ask for entry 5; the dialog must still go on
    // without a picture.
    view->ratingSmiles.resize(5);
    rateUs->Show();
    Run(0.6f);
    TapStar(4);
    Tap(view->btnRate);
    EXPECT_FALSE(view->sprSmile->Object().ActiveSelf()) << "no picture for five stars with five entries";
    Run(1.3f);
    EXPECT_TRUE(Logged("System rating popup"));
}

TEST_F(RateUsTest, RemovingTheDialogWhileItsTimersRunLeavesNothingRunning)
{
    int calls = 0;
    rateUs->OnNext([&] { ++calls; })->Show();
    Run(0.6f);
    TapStar(3);
    Tap(view->btnRate);
    Run(0.5f);
    // First removal: 0.5 s after the rating, whose delayed step is due after 1.2 s.
    menu->DestroyController<RateUsController>();
    Run(3.0f);
    EXPECT_EQ(calls, 0);
    rateUs = menu->Create<RateUsController>();
    rateUs->Show();
    // Second removal: right after Show, with the maybe-later timer still to run. Waiting 3 s
    // outlasts either timer, so one left behind would have fired.
    menu->DestroyController<RateUsController>();
    Run(3.0f);
    EXPECT_FALSE(menu->ContainsController<RateUsController>());
}
