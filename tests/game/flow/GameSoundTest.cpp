// What a player hears: the game binary runs with a real OpenAL device whose wave backend writes
// the mix to a file, with a window on SDL's offscreen driver (headless runs open no sound).
#include "FlowFixture.h"

#include "game/flow/save/SaveBox.h"
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>

using Platform::Prefs;
using Verdalune::SaveBoxLoader;

namespace
{
using GameSoundTest = FlowTest::FlowFixture;

struct Heard
{
    std::string log;
    int exitCode = -1;
    /// Root mean square of each tenth of a second of the mix.
    std::vector<float> loudness;
    int peak = 0;
};

// A short autoplay with the saved sound switch at aSoundsOn.
Heard Listen(const std::filesystem::path& aFolder, bool aSoundsOn)
{
    const std::filesystem::path dataDir = aFolder / "data";
    EXPECT_TRUE(Prefs::Current().Open(Prefs::PathInDataDir(dataDir.string())));
    Verdalune::SaveBox& box = SaveBoxLoader::Load();
    box.enableSounds = aSoundsOn;
    SaveBoxLoader::Write(box);
    Prefs::Current().Close();
    SaveBoxLoader::Reset();

    const std::filesystem::path wav = aFolder / "heard.wav";
    const std::filesystem::path conf = aFolder / "alsoft.conf";
    std::ofstream(conf)
        << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\ndither = false\n"
           "[wave]\nfile = "
        << wav.string() << "\n";
    Heard heard;
    heard.exitCode = FlowTest::RunChild("ALSOFT_CONF='" + conf.string() +
                                            "' ALSOFT_DRIVERS=wave SDL_VIDEODRIVER=offscreen '" VERDALUNE_APP
                                            "' --frames 360 --fixed-dt 0.0166667 --autoplay --seed 7 "
                                            "--data-dir '" +
                                            dataDir.string() + "'",
                                        heard.log);
    std::string error;
    const auto clip = Platform::AudioClip::LoadWav(wav.string(), error);
    EXPECT_NE(clip, nullptr) << error << "\n" << heard.log;
    if (clip == nullptr)
        return heard;
    const std::vector<std::int16_t>& samples = clip->Samples();
    const std::size_t window = static_cast<std::size_t>(clip->SampleRate() / 10);
    for (std::size_t at = 0; at + window <= samples.size(); at += window)
    {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
        {
            sum += static_cast<double>(samples[i]) * samples[i];
            heard.peak = std::max(heard.peak, std::abs(static_cast<int>(samples[i])));
        }
        heard.loudness.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    return heard;
}
} // namespace

TEST_F(GameSoundTest, TheGunHissesWhileItSpraysAndTheSoundSwitchSilencesEverything)
{
    const Heard on = Listen(root / "on", true);
    ASSERT_EQ(on.exitCode, 0) << on.log;
    ASSERT_FALSE(on.loudness.empty()) << on.log;
    // From its first sound on, the loop fills (nearly) every tenth of a second: a steady hiss,
    // not a few one-shots.
    const auto first =
        std::find_if(on.loudness.begin(), on.loudness.end(), [](float aRms) { return aRms > 50; });
    ASSERT_NE(first, on.loudness.end()) << "nothing was heard\n" << on.log;
    const std::size_t after = static_cast<std::size_t>(on.loudness.end() - first);
    const std::size_t sounding = static_cast<std::size_t>(
        std::count_if(first, on.loudness.end(), [](float aRms) { return aRms > 50; }));
    EXPECT_GE(after, 5u) << "the loop runs for a while";
    EXPECT_GE(sounding * 10, after * 9) << sounding << " of " << after << " tenths sound";

    const Heard off = Listen(root / "off", false);
    ASSERT_EQ(off.exitCode, 0) << off.log;
    EXPECT_FALSE(off.loudness.empty()) << "the device ran" << off.log;
    EXPECT_EQ(off.peak, 0) << "sounds switched off in the saved settings are silent from the start\n"
                           << off.log;
}
