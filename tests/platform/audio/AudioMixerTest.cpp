/*
 * Checks how decibels become linear gain and how a mixer's "Volume" parameter is set, read,
 * clamped, refused and cleared. A mixer acts simply by being alive: its volume shows in
 * Audio::MasterGain and in the device's listener gain until it is destroyed. Each test therefore
 * keeps its mixer local, so no muting carries over to the next one.
 */
#include "AudioFixture.h"

#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <limits>

using namespace Platform;

namespace
{
using AudioMixerTest = AudioTest::AudioFixture;
} // namespace

TEST(AudioMixerGain, DecibelsMapToLinearGain)
{
    struct Case
    {
        float decibels;
        float gain;
    };
    // Inside the range the gain is 10^(dB/20): -20 gives 10^-1 = 0.1. The -79.9 row shows that the
    // curve runs on right up to the cut to silence.
    const Case cases[] = {
        {0, 1},       {-6.0206f, 0.5f},     {-20, 0.1f},
        {-40, 0.01f}, {-79.9f, 1.0116e-4f}, {-80, 0}, // the bottom of the range is silence, not 1e-4
        {-200, 0},                                    // below the range
        {12, 1},                                      // above the range: no boost
    };
    // The tolerance is 0.1 % of the gain plus 1e-9. For the silent rows only the 1e-9 is left, so
    // a gain of 1e-4 at -80 dB would fail.
    for (const Case& c : cases)
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-9f)
            << c.decibels << " dB";
}

TEST_F(AudioMixerTest, VolumeReachesTheDeviceAtOnce)
{
    AudioMixer mixer;
    EXPECT_FLOAT_EQ(Audio::Device().ListenerGain(), 1);

    // The settings switch maps sounds off/on to -80/0 dB.
    EXPECT_TRUE(mixer.SetFloat("Volume", -80));
    float value = 1;
    EXPECT_TRUE(mixer.GetFloat("Volume", value));
    // The parameter reads back in decibels, while the device holds the linear gain.
    EXPECT_EQ(value, -80);
    EXPECT_EQ(Audio::Device().ListenerGain(), 0);

    EXPECT_TRUE(mixer.SetFloat("Volume", 0));
    EXPECT_FLOAT_EQ(Audio::Device().ListenerGain(), 1);

    EXPECT_TRUE(mixer.SetFloat("Volume", -20));
    EXPECT_NEAR(Audio::Device().ListenerGain(), 0.1f, 1e-6f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioMixerTest, OutOfRangeVolumesAreClamped)
{
    AudioMixer mixer;
    float value = 0;
    mixer.SetFloat("Volume", -150);
    mixer.GetFloat("Volume", value);
    EXPECT_EQ(value, -80);
    mixer.SetFloat("Volume", 20);
    // value still holds -80 here, so reading 0 proves that it was written.
    mixer.GetFloat("Volume", value);
    EXPECT_EQ(value, 0);
}

TEST_F(AudioMixerTest, UnknownParametersAndNonFiniteValuesAreRefused)
{
    AudioMixer mixer;
    mixer.name = "Audio/Master";
    mixer.SetFloat("Volume", -10);

    EXPECT_FALSE(mixer.SetFloat("Music", -80));
    EXPECT_TRUE(Warned("'Music'"));
    EXPECT_TRUE(Warned("'Audio/Master'"));
    // NaN compares false with both limits, so it is refused outright, not clamped like 20 or -150.
    EXPECT_FALSE(mixer.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));

    float value = 123;
    EXPECT_FALSE(mixer.GetFloat("Music", value));
    EXPECT_EQ(value, 123) << "a failed read leaves the output alone";
    EXPECT_TRUE(mixer.GetFloat("Volume", value));
    EXPECT_EQ(value, -10) << "refused sets changed nothing";
}

TEST_F(AudioMixerTest, ClearFloatGoesBackToTheLoadedValue)
{
    AudioMixer mixer;
    // Written to the field, not through SetFloat: this is the base value that ClearFloat returns
    // to, and MasterGain sees it without a further call.
    mixer.volume = -6.0206f; // as read from the asset
    EXPECT_NEAR(Audio::MasterGain(), 0.5f, 1e-4f);
    mixer.SetFloat("Volume", -80);
    EXPECT_EQ(Audio::MasterGain(), 0);
    EXPECT_TRUE(mixer.ClearFloat("Volume"));
    float value = 0;
    mixer.GetFloat("Volume", value);
    EXPECT_FLOAT_EQ(value, -6.0206f);
}

TEST_F(AudioMixerTest, MasterGainFollowsTheLiveMixers)
{
    {
        AudioMixer mixer;
        mixer.SetFloat("Volume", -80);
        EXPECT_EQ(Audio::Device().ListenerGain(), 0);
    }
    // The device stayed open throughout, so the mixer's end alone must bring both gains back to 1.
    EXPECT_FLOAT_EQ(Audio::MasterGain(), 1) << "a destroyed mixer no longer mutes";
    EXPECT_FLOAT_EQ(Audio::Device().ListenerGain(), 1);
}

TEST_F(AudioMixerTest, NewDeviceStartsAtTheMixersVolume)
{
    AudioMixer mixer;
    mixer.SetFloat("Volume", -80);
    // The mixer is not touched again, so the new device has to take over its volume while opening.
    Audio::OpenNull();
    EXPECT_EQ(Audio::Device().ListenerGain(), 0);
}
