/*
 * Checks the ad wrapper's place names, its static access before and after a wrapper exists, its
 * pacing settings, the chaining of callbacks and the announcement of a platform pause. Adding the
 * component to a world object creates the wrapper, and from then on the static calls reach its ad
 * objects. A test therefore fills in adSettings first and calls Make afterwards. Much of the
 * outcome is visible only in the log, so the tests count the lines that contain a given text at a
 * given severity.
 */
#include "ServicesFixture.h"
#include "game/services/AdBanner.h"
#include "game/services/AdInterstitial.h"
#include "game/services/AdPlaces.h"
#include "game/services/AdRewarded.h"
#include "platform/app/AppPause.h"

using Platform::LogSeverity;
using Verdalune::AdWrapper;
using Verdalune::InterPlace;
using Verdalune::InterPlaceTo;
using Verdalune::RewardPlace;
using Verdalune::RewardPlaceTo;

namespace
{
class AdWrapperTest : public ServicesFixture
{
protected:
    // The world owns the component, so the reference holds only until its object is destroyed.
    AdWrapper& Make() { return *world.CreateObject("Ads")->AddComponent<AdWrapper>(); }
};
} // namespace

TEST_F(AdWrapperTest, PlaceNamesCoverTheTablesAndNothingElse)
{
    EXPECT_EQ(InterPlaceTo::String(InterPlace::LevelRestart), "inter_level_restart");
    EXPECT_EQ(RewardPlaceTo::String(RewardPlace::DebriefingCoins), "reward_debriefing_coins");
    EXPECT_EQ(RewardPlaceTo::String(RewardPlace::FailSkipLevel), "reward_fail_skip_level");
    // The casts make places that no table row covers, one of them negative. The answer must be an
    // empty string, not a read outside the table.
    EXPECT_EQ(InterPlaceTo::String(static_cast<InterPlace>(3)), "");
    EXPECT_EQ(InterPlaceTo::String(static_cast<InterPlace>(-1)), "");
    EXPECT_EQ(RewardPlaceTo::String(static_cast<RewardPlace>(5)), "");
}

TEST_F(AdWrapperTest, BeforeAWrapperExistsTheAdObjectsAssertAndAreMissing)
{
    // The flag is shared by the whole process, so its old value is restored at the end. The checks
    // in between are EXPECTs, because a failed ASSERT would return before that.
    const bool written = Korvane::A::writeAssertions;
    Korvane::A::writeAssertions = true;
    EXPECT_EQ(AdWrapper::Interstitial(), nullptr);
    EXPECT_EQ(AdWrapper::Banner(), nullptr);
    EXPECT_FALSE(AdWrapper::IsReady());
    // The severities differ: fetching the interstitial without a wrapper is an error, asking
    // IsReady only a warning.
    EXPECT_EQ(Logged(LogSeverity::Error, "Interstitial not initialized!"), 1);
    EXPECT_EQ(Logged(LogSeverity::Warning, "Not ready yet!"), 1);
    Korvane::A::writeAssertions = written;
}

TEST_F(AdWrapperTest, CreationKeepsThePacingOfTheSettingsAndNoAdIsEverReady)
{
    adSettings->isUseDelayBetweenInterstitials = true;
    adSettings->delayBetweenInterstitials = 12;
    // The two platforms get different keys, so the BannerKey check shows which one was taken.
    adSettings->android.banner = "banner-android";
    adSettings->ios.banner = "banner-ios";
    AdWrapper& ads = Make();
    EXPECT_TRUE(AdWrapper::IsReady());
    EXPECT_TRUE(AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 12);
    EXPECT_EQ(ads.BannerKey(), "banner-android");
    ASSERT_NE(AdWrapper::Interstitial(), nullptr);
    // The wrapper counts as ready once it exists, but that says nothing about an ad being ready to
    // show.
    EXPECT_FALSE(AdWrapper::Interstitial()->IsReady());
    EXPECT_FALSE(AdWrapper::Rewarded()->IsReady());
    // Creation alone requests a rewarded ad and shows the banner; a count of 1 also rules out
    // doing so twice.
    for (const char* line : {"[AdInterstitial] ► Initialized.", "[AdRewarded] ► Initialized.",
                             "[AdRewarded] ► Request, isForce: True", "[AdBanner] ► Show."})
        EXPECT_EQ(Logged(LogSeverity::Info, line), 1) << line;
}

TEST_F(AdWrapperTest, ShowingRemembersThePlaceAndWritesItsLine)
{
    Korvane::A::stripHtmlTags = true;
    Make();
    AdWrapper::Interstitial()->Show();
    AdWrapper::Rewarded()->Show();
    EXPECT_EQ(AdWrapper::Interstitial()->PlaceName(), "Unnamed");
    EXPECT_EQ(Logged(LogSeverity::Info, "Show on `Unnamed` place."), 1);
    EXPECT_EQ(Logged(LogSeverity::Info, "[AdRewarded] ► Show on `Unnamed`."), 1);
    // A place given as an enum value is remembered by its enumerator's name, while a string, as
    // for the rewarded ad below, is kept as it is.
    AdWrapper::Interstitial()->Show(InterPlace::LevelBetween);
    EXPECT_EQ(AdWrapper::Interstitial()->PlaceName(), "LevelBetween");
    AdWrapper::Rewarded()->Show(RewardPlaceTo::String(RewardPlace::LobbyEpic));
    EXPECT_EQ(AdWrapper::Rewarded()->PlaceName(), "reward_lobby_epic");
    EXPECT_FALSE(AdWrapper::Rewarded()->IsGotReward());
}

TEST_F(AdWrapperTest, ClearingCallbacksThenSettingOneKeepsOnlyThatOne)
{
    Make();
    auto* interstitial = AdWrapper::Interstitial();
    // The chain runs from left to right, so ClearCallbacks drops the two set before it and leaves
    // OnClosed alone.
    interstitial->OnReady([] {})->OnOpened([] {})->ClearCallbacks()->OnClosed([] {});
    EXPECT_FALSE(interstitial->HasReadyCallback());
    EXPECT_FALSE(interstitial->HasOpenedCallback());
    EXPECT_TRUE(interstitial->HasClosedCallback());
    auto* rewarded = AdWrapper::Rewarded();
    rewarded->OnSuccess([] {})->OnFailure([] {})->OnClick([] {})->ClearCallbacks()->OnClosed([] {});
    EXPECT_EQ(rewarded->CallbackCount(), 1);
}

TEST_F(AdWrapperTest, WithoutTrackStatsAdEventsAreDroppedSilently)
{
    adSettings->trackStats = false;
    AdWrapper& ads = Make();
    // A stats wrapper is present to take events, so empty records are due to the flag and not to a
    // missing receiver.
    MakeStatsWrapper();
    Step();
    ads.Track(Verdalune::AdId::AdInterError, 1, "x");
    EXPECT_TRUE(Records().empty());
}

// The platform's pause (a phone sending the game to the background) reaches the wrapper until
// it is destroyed; a destroyed wrapper is not called.
TEST_F(AdWrapperTest, ThePlatformsPauseIsAnnouncedWithItsStateWhileTheWrapperLives)
{
    AdWrapper& ads = Make();
    std::vector<bool> states;
    ads.EventPause.Add([&](bool aPaused) { states.push_back(aPaused); });
    Platform::AppPause::Set(Platform::AppPause::Reason::Background, true);
    Platform::AppPause::Set(Platform::AppPause::Reason::Background, false);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(Logged(LogSeverity::Info, "Application Pause: True"), 1);
    EXPECT_EQ(Logged(LogSeverity::Info, "Application Pause: False"), 1);

    world.Destroy(ads.Object());
    world.FlushDestroyed();
    Platform::AppPause::Set(Platform::AppPause::Reason::Minimized, true);
    // The count is still the 1 from the background pause, so the second pause reached no wrapper.
    EXPECT_EQ(Logged(LogSeverity::Info, "Application Pause: True"), 1);
}
