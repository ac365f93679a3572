// Clicks on any button are heard and felt while the game's feedback is wired; the vibration
// follows the saved setting.
#include "FlowFixture.h"

#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolContainer.h"
#include "framework/pools/KorPoolPreset.h"
#include "game/flow/PlayerFeedback.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/world/effects/Feedback.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHaptics.h"

using Verdalune::Feedback;

namespace
{
// Counts clicks at both outlets: sounds as instances missing from a small pool, vibrations as
// calls on a haptics backend that only counts.
class PlayerFeedbackTest : public FlowTest::FlowFixture
{
protected:
    PlayerFeedbackTest()
    {
        LinkShipped("Sounds");
        Korvane::KorPoolPreset::Item item;
        item.templateObject = Platform::Assets::LoadTemplate("Sounds/Templates/snd_click");
        item.initialSize = kStock;
        Korvane::KorPool::Add(item);
        auto motor = std::make_unique<Platform::NullHaptics>();
        // The raw pointer is taken before ownership moves to Haptics. It stays valid until the
        // destructor replaces the backend.
        haptics = motor.get();
        Platform::Haptics::SetBackend(std::move(motor));
        button = world.CreateObject("Button")->AddComponent<Verdalune::UIButtonTrigger>();
    }

    ~PlayerFeedbackTest() override { Platform::Haptics::SetBackend(nullptr); }

    /// Click sounds taken from the pool (nothing hands them back here: no count-down runs).
    static int ClicksPlaying()
    {
        // Three in stock and two free means one click was played. This holds only while the pool
        // has not grown, so a test may take at most kStock sounds.
        return kStock - Korvane::KorPool::GetContainer(Feedback::ClickSound)->FreeCount();
    }

    static constexpr int kStock = 3;
    Platform::NullHaptics* haptics = nullptr;
    Verdalune::UIButtonTrigger* button = nullptr;
};
} // namespace

TEST_F(PlayerFeedbackTest, AClickIsHeardAndFeltUnlessVibrationIsOff)
{
    {
        // The feedback object is wired for the length of this block only; the click after the
        // block tests that its destructor unhooks it.
        Verdalune::PlayerFeedback feedback;
        button->OnUiClick();
        EXPECT_EQ(ClicksPlaying(), 1);
        EXPECT_EQ(haptics->Count(), 1);

        Verdalune::SaveBoxLoader::Load().enableVibro = false;
        button->OnUiClick();
        EXPECT_EQ(haptics->Count(), 1) << "vibration switched off in the settings";
        EXPECT_EQ(ClicksPlaying(), 2) << "the sound still plays (the sound switch works through the mixer)";

        button->SetIsDisabled(true);
        button->OnUiClick();
        EXPECT_EQ(ClicksPlaying(), 2) << "a disabled button makes no sound";
    }
    // Vibration and the button are switched back on so that only the missing feedback object can
    // explain the unchanged count.
    Verdalune::SaveBoxLoader::Load().enableVibro = true;
    button->SetIsDisabled(false);
    button->OnUiClick();
    EXPECT_EQ(haptics->Count(), 1) << "nothing is wired once the game's feedback is gone";
}
