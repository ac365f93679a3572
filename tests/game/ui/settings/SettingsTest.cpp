/*
 * Drives the settings screen by taps and follows each choice from the switch into the save record,
 * the preference store and the audio mixer. The restart test then goes the other way, from the
 * store's file back to a new mixer. The other tests cover the way out of the screen: closing runs
 * the stored callback once, and a detour through the rate-us screen must not lose it. Most steps
 * run a stretch of frames between taps, since the screens open and close by animation.
 */
#include "common/ScopedAssetRoot.h"
#include "game/ui/rateus/RateUsController.h"
#include "game/ui/rateus/RateUsView.h"
#include "game/ui/settings/SettingsController.h"
#include "game/ui/settings/SettingsToggle.h"
#include "game/ui/settings/SettingsView.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "tests/game/ui/MetaFixture.h"

#include <filesystem>
#include <memory>
#include <string>

using namespace Verdalune;
using MenuTesting::MetaFixture;

namespace
{
// Holds the settings and rate-us controllers in one menu, so one can open the other, and a mixer
// of its own whose volume shows whether sound is on.
class SettingsTest : public MetaFixture
{
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        settings = menu->Create<SettingsController>();
        rateUs = menu->Create<RateUsController>();
        ASSERT_NE(settings->View(), nullptr);
        settings->SetAudioMixer(&mixer);
    }

    float Volume() const
    {
        // Starts at 1, which is neither of the two expected levels, 0 and -80, so a read that
        // leaves it untouched cannot pass for a real volume.
        float volume = 1;
        EXPECT_TRUE(mixer.GetFloat("Volume", volume));
        return volume;
    }

    /// Where the switch's look is now: the track's alpha and the knob's x.
    static std::pair<float, float> Look(SettingsToggle* aToggle)
    {
        return {aToggle->sprBackground->alpha, aToggle->sprToggle->Object().GetTransform().LocalPosition().x};
    }

    Platform::AudioMixer mixer;
    SettingsController* settings = nullptr;
    RateUsController* rateUs = nullptr;
};
} // namespace

TEST_F(SettingsTest, ANewSaveOpensWithBothSwitchesOnWithoutAnimation)
{
    settings->Show();
    SettingsView* view = settings->View();
    EXPECT_TRUE(view->Active());
    for (SettingsToggle* toggle : {view->toggleSounds, view->toggleVibro})
    {
        EXPECT_TRUE(toggle->Value());
        // Compared before any frame has run: Show must set the look directly, because an animated
        // switch would still be on its way. The knob sits at x 38 for On and -38 for Off.
        EXPECT_EQ(Look(toggle), std::make_pair(1.0f, 38.0f)) << "the On look at once";
        EXPECT_EQ(toggle->sprToggle->Object().GetTransform().LocalPosition().y, SettingsToggle::KnobY);
    }
    EXPECT_EQ(view->toggleSounds->sprIcon->spriteName, "icon_sound");
    Run(0.3f);
    EXPECT_FALSE(view->btnRestorePurchases->Object().ActiveSelf()) << "restore purchases stays hidden";
    EXPECT_EQ(view->Version(), std::string("Ver ") + Platform::Application::Version() + " (build 1)");
}

TEST_F(SettingsTest, TogglesFlipTheRecordWriteItAndDriveTheMixer)
{
    settings->Show();
    SettingsView* view = settings->View();
    Tap(view->toggleSounds->GetComponent<UIButtonTrigger>());
    EXPECT_FALSE(SaveBoxLoader::Load().enableSounds);
    // The default -1 tells a missing key from a stored 0.
    EXPECT_EQ(Platform::Prefs::Current().GetInt("enableSounds", -1), 0) << "written at once";
    EXPECT_FLOAT_EQ(Volume(), -80);
    Run(0.3f);
    EXPECT_EQ(Look(view->toggleSounds), std::make_pair(0.3f, -38.0f)) << "animated to the Off look";
    EXPECT_EQ(view->toggleSounds->sprIcon->spriteName, "icon_sound_off");

    Tap(view->toggleSounds->GetComponent<UIButtonTrigger>());
    EXPECT_TRUE(SaveBoxLoader::Load().enableSounds);
    EXPECT_EQ(Platform::Prefs::Current().GetInt("enableSounds", -1), 1);
    EXPECT_FLOAT_EQ(Volume(), 0);

    Tap(view->toggleVibro->GetComponent<UIButtonTrigger>());
    EXPECT_FALSE(SaveBoxLoader::Load().enableVibro);
    EXPECT_EQ(Platform::Prefs::Current().GetInt("enableVibro", -1), 0);
    EXPECT_FLOAT_EQ(Volume(), 0) << "vibration leaves the sound alone";
}

TEST_F(SettingsTest, TheSavedSoundChoiceReachesTheMixerAfterARestart)
{
    const std::filesystem::path file =
        std::filesystem::path(VERDALUNE_BINARY_DIR) / "test_assets" / "settings_restart.sqlite3";
    // A file left by an interrupted run would bring its own sound choice along, so the test starts
    // without one.
    std::filesystem::remove(file);
    ASSERT_TRUE(Platform::Prefs::Current().Open(file.string()));
    settings->Show();
    Tap(settings->View()->toggleSounds->GetComponent<UIButtonTrigger>());

    // The first pass expects the Off saved by the tap above and then taps back to On; the second
    // pass expects that On. Both values thus survive a restart, not just the default.
    for (bool expectOn : {false, true})
    {
        // A new run: the store is read from its file again and a fresh mixer starts at 0 dB.
        Platform::Prefs::Current().Close();
        // Cleared after Close, so only the values in memory go and the file keeps its own. What is
        // read after Open can then come from the file alone.
        Platform::Prefs::Current().DeleteAll();
        ASSERT_TRUE(Platform::Prefs::Current().Open(file.string()));
        // Drops the cached record; otherwise the new controller would see the old choice without
        // reading the store.
        SaveBoxLoader::Reset();
        // The fixture's settings pointer is no longer valid from here on, so the loop works with
        // the controller it creates.
        menu->DestroyController<SettingsController>();
        Platform::AudioMixer fresh;
        auto* restarted = menu->Create<SettingsController>();
        // Handing over the mixer is enough to apply the saved choice: the volume is checked before
        // the screen is shown.
        restarted->SetAudioMixer(&fresh);
        float volume = 1;
        ASSERT_TRUE(fresh.GetFloat("Volume", volume));
        EXPECT_FLOAT_EQ(volume, expectOn ? 0.0f : -80.0f);
        if (!expectOn)
        {
            restarted->Show();
            Tap(restarted->View()->toggleSounds->GetComponent<UIButtonTrigger>());
        }
    }
    // Closed before the file is removed, so the store does not hold a deleted file.
    Platform::Prefs::Current().Close();
    std::filesystem::remove(file);
}

TEST_F(SettingsTest, CloseHidesAndCallsBackOnce)
{
    int calls = 0;
    settings->OnNext([&] { ++calls; })->Show();
    Run(0.8f);
    Tap(settings->View()->btnClose);
    // The second tap comes while the screen is already closing and must not add a call. The
    // callback is due between 0.2 and 0.3 s after it, and the object is deactivated later still.
    Tap(settings->View()->btnClose);
    Run(0.2f);
    EXPECT_EQ(calls, 0);
    Run(0.1f);
    EXPECT_EQ(calls, 1);
    Run(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(settings->View()->Object().ActiveSelf()) << "deactivated once the title bar has left";
}

TEST_F(SettingsTest, RateUsComesBackToTheSettingsWhichStillReturnToTheLobby)
{
    int lobby = 0;
    settings->OnNext([&] { ++lobby; })->Show();
    Run(0.8f);
    Tap(settings->View()->btnRateUs);
    EXPECT_TRUE(rateUs->View()->Active());
    // Long enough for the settings to finish closing, so their return below comes from the rate-us
    // screen and not from a close that was still running.
    Run(3.0f);
    EXPECT_FALSE(settings->View()->Object().ActiveSelf());
    Tap(rateUs->View()->btnMaybeLater);
    Run(0.3f);
    EXPECT_TRUE(settings->View()->Object().ActiveSelf()) << "rate-us closing shows the settings again";
    // Leaving for rate-us must not count as closing to the lobby: the callback waits for the close
    // button.
    EXPECT_EQ(lobby, 0);
    Run(0.8f);
    Tap(settings->View()->btnClose);
    Run(0.3f);
    EXPECT_EQ(lobby, 1) << "the lobby's callback was kept through rate-us";
}

TEST_F(SettingsTest, VersionLineSaysWhenTheBuildIsUnknown)
{
    const ScopedAssetRoot emptyRoot; // no build version there
    EXPECT_EQ(SettingsController::VersionLine(),
              std::string("Ver ") + Platform::Application::Version() + " (build ?)");
    // On is 0 dB, which leaves the sound unchanged, and Off is -80 dB.
    EXPECT_FLOAT_EQ(SettingsController::VolumeOf(true), 0);
    EXPECT_FLOAT_EQ(SettingsController::VolumeOf(false), -80);
}
