/*
 * Checks the feedback given for game events: pooled sounds with a chosen pitch, a pitch that
 * climbs over quick repeats, and vibrations that a switch can silence. SoundSeries is tested alone
 * with given times, then through CoinCollected on the frame clock. Feedback and Haptics keep
 * static state, so the fixture installs a counting motor and a coin pool before each test and
 * clears them afterwards.
 */
#include "tests/game/world/WorldTestFixture.h"

#include "framework/core/KorEntity.h"
#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolPreset.h"
#include "framework/pools/KorPoolable.h"
#include "game/world/effects/Feedback.h"
#include "game/world/effects/InstantSound.h"
#include "game/world/effects/SoundSeries.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHaptics.h"

#include <cmath>

using namespace Verdalune;

TEST(SoundSeries, QuickRepeatsClimbUpToTheTopAndAPauseStartsAgain)
{
    struct Case
    {
        const char* name;
        std::vector<double> times;
        std::vector<int> steps;
    };
    // The window is 0.35 s, inclusive. A gap of 0.1 climbs one step, a gap of 0.9 goes back to
    // step 0, and with maxSteps at 2 the fourth quick repeat stays on step 2.
    const std::vector<Case> cases = {
        {"a quick run climbs", {0, 0.1, 0.2}, {0, 1, 2}},
        {"the top holds", {0, 0.1, 0.2, 0.3, 0.4}, {0, 1, 2, 2, 2}},
        {"a pause starts at the bottom", {0, 0.1, 1.0, 1.1}, {0, 1, 0, 1}},
        {"exactly the window still counts", {0, 0.35}, {0, 1}},
        {"a clock going back is no series", {5, 4.9}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SoundSeries series;
        series.maxSteps = 2;
        std::vector<int> steps;
        for (double time : c.times)
        {
            const float pitch = series.Next(time);
            steps.push_back(series.Step());
            // Each step is a semitone, a factor of 2^(1/12), so step 2 plays at about 1.122 times
            // the normal pitch.
            EXPECT_FLOAT_EQ(pitch, std::pow(2.0f, static_cast<float>(series.Step()) / 12.0f)) << c.name;
        }
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

namespace
{
/// A pool of coin sounds named like the game's, a null vibration motor that counts, and the
/// vibration switch left as each test sets it.
class FeedbackTest : public WorldTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        std::string error;
        clip = Platform::AudioClip::FromSamples(std::vector<std::int16_t>(1000, 500), 1, 1000, error);
        auto coin = Detached(Feedback::CoinSound);
        coin->AddComponent<Korvane::KorEntity>();
        coin->AddComponent<Korvane::KorPoolable>();
        coin->AddComponent<Platform::AudioSource>();
        coin->AddComponent<InstantSound>()->sounds = {clip.get()};
        coinTemplate = std::move(coin);
        Korvane::KorPoolPreset::Item item;
        item.templateObject = coinTemplate.get();
        // Enough for the three quick coins to sound at once; with too few, CoinCollected would
        // have no sound left to return.
        item.initialSize = 8;
        Korvane::KorPool::Add(item);
        auto motor = std::make_unique<Platform::NullHaptics>();
        // Taken before the motor is handed over, as the unique pointer is empty after the move. It
        // must not be used once the backend is replaced.
        haptics = motor.get();
        Platform::Haptics::SetBackend(std::move(motor));
    }

    void TearDown() override
    {
        // The switch may capture a local variable of the test by reference, so it must not stay in
        // the static state after the test.
        Feedback::SetVibrationSwitch(nullptr);
        Platform::Haptics::SetBackend(nullptr);
        ResetStaticServices();
    }

    std::unique_ptr<Platform::AudioClip> clip;
    std::unique_ptr<Platform::SceneObject> coinTemplate;
    Platform::NullHaptics* haptics = nullptr;
};
} // namespace

TEST_F(FeedbackTest, SoundsComeFromTheirPoolWithTheAskedPitchAndAMissingPoolIsQuiet)
{
    InstantSound* sound = Feedback::PlaySound(Feedback::CoinSound, {1, 0, 2}, 1.5f);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(sound->GetTransform().Position(), Platform::Vector3(1, 0, 2));
    EXPECT_FLOAT_EQ(sound->GetComponent<Platform::AudioSource>()->pitch, 1.5f);

    EXPECT_EQ(Feedback::PlaySound("snd_nowhere"), nullptr);
    EXPECT_TRUE(problems.empty()) << "a sound the level does not stock is no problem";
}

TEST_F(FeedbackTest, QuickCoinsRiseInPitchAndOnlyTheFirstOfASeriesVibrates)
{
    Frame(5); // well apart from any coin of another test
    std::vector<float> pitches;
    for (int i = 0; i < 3; ++i)
    {
        // Gaps of 0.1 s keep the three coins in one series, so the pitch rises each time while the
        // motor counts a single vibration.
        Frame(0.1f);
        InstantSound* chime = Feedback::CoinCollected({0, 0, 0});
        ASSERT_NE(chime, nullptr);
        pitches.push_back(chime->GetComponent<Platform::AudioSource>()->pitch);
    }
    EXPECT_LT(pitches[0], pitches[1]);
    EXPECT_LT(pitches[1], pitches[2]);
    EXPECT_EQ(haptics->Count(), 1);
}

TEST_F(FeedbackTest, VibrationsFollowTheSwitch)
{
    bool allowed = true;
    Feedback::SetVibrationSwitch([&allowed] { return allowed; });
    Feedback::Vibrate(Platform::HapticPattern::Heavy);
    EXPECT_EQ(haptics->Count(), 1);
    // Changing the captured flag is enough, because the switch is asked at each vibration and its
    // answer is not stored. Both calls below are then silent, the direct one and the one made by
    // LevelEnded.
    allowed = false;
    Feedback::Vibrate(Platform::HapticPattern::Heavy);
    Feedback::LevelEnded(true);
    EXPECT_EQ(haptics->Count(), 1) << "vibration switched off in the settings";
    Feedback::SetVibrationSwitch(nullptr);
    Feedback::LevelEnded(false);
    EXPECT_EQ(haptics->Count(), 2) << "without a switch it vibrates";
}
