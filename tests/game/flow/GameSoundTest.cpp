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
    /// Root mean square and peak of each tenth of a second of the mix.
    std::vector<float> loudness;
    std::vector<int> peaks;
    int peak = 0;
};

// The loudest the hiss alone can be: its clip's peak at the character's dry-ground volume (0.7 in
// Characters/Player.json). Anything louder is a one-shot on top.
int LoopCeiling()
{
    std::string error;
    const auto water = Platform::AudioClip::LoadWav(VERDALUNE_SOURCE_DIR "/assets/Sounds/water.wav", error);
    EXPECT_NE(water, nullptr) << error;
    int peak = 0;
    for (std::int16_t sample : water != nullptr ? water->Samples() : std::vector<std::int16_t>{})
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return static_cast<int>(std::ceil(peak * 0.7f));
}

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
    heard.exitCode =
        FlowTest::RunChild("ALSOFT_CONF='" + conf.string() +
                               "' ALSOFT_DRIVERS=wave SDL_VIDEODRIVER=offscreen '" VERDALUNE_APP
                               "' --frames 480 --fixed-dt 0.0166667 --autoplay --seed 7 --log-level debug "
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
        int peak = 0;
        for (std::size_t i = at; i < at + window; ++i)
        {
            sum += static_cast<double>(samples[i]) * samples[i];
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        heard.loudness.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
        heard.peaks.push_back(peak);
        heard.peak = std::max(heard.peak, peak);
    }
    return heard;
}
} // namespace

TEST_F(GameSoundTest, TheGunHissesCoinsChimeAndTheSoundSwitchSilencesEverything)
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

    // The bot revives plants whose coins fly to it: the chimes ring out over the hiss.
    EXPECT_NE(on.log.find("Feedback: snd_coin plays"), std::string::npos) << on.log;
    const int ceiling = LoopCeiling();
    const auto overHiss = std::count_if(on.peaks.begin(), on.peaks.end(),
                                        [ceiling](int aPeak) { return aPeak > ceiling * 5 / 4; });
    EXPECT_GE(overHiss, 2) << "one-shots louder than the hiss alone (" << ceiling << ")";

    const Heard off = Listen(root / "off", false);
    ASSERT_EQ(off.exitCode, 0) << off.log;
    EXPECT_FALSE(off.loudness.empty()) << "the device ran" << off.log;
    EXPECT_NE(off.log.find("Feedback: snd_coin plays"), std::string::npos) << "the same play, unheard";
    EXPECT_EQ(off.peak, 0) << "sounds switched off in the saved settings are silent from the start\n"
                           << off.log;
}
