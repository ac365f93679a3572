// OpenAL Soft's wave backend writes what would be heard to a WAV file. OpenAL picks its backend
// once per process, so each case plays in a child process (gtest's exit-test machinery re-runs
// this binary) and the parent then reads the file.

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

using namespace Platform;

namespace
{
// The parent makes a folder per case and passes it on through the environment, which the child
// inherits (the child runs the test body again up to the exit test).
std::string OutputFolder(const std::string& aCase)
{
    const std::string variable = "VERDALUNE_WAVE_TEST_DIR_" + aCase;
    if (const char* folder = std::getenv(variable.c_str()))
        return folder;
    std::string pattern = ::testing::TempDir() + "verdalune_wave_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    ::setenv(variable.c_str(), pattern.c_str(), 1);
    return pattern;
}

[[noreturn]] void Fail(const std::string& aWhat)
{
    std::fprintf(stderr, "%s\n", aWhat.c_str());
    std::exit(1);
}

// Child side: play a 0.3 s tone through the wave backend at the given master volume.
[[noreturn]] void PlayIntoWaveFile(const std::string& aWavPath, float aVolumeDb)
{
    const std::string confPath = aWavPath + ".conf";
    {
        std::ofstream conf(confPath);
        conf << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\ndither = "
                "false\n[wave]\nfile = "
             << aWavPath << "\n";
    }
    ::setenv("ALSOFT_CONF", confPath.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    if (Audio::Open().IsNull())
        Fail("the wave backend did not open");
    {
        AudioMixer mixer;
        mixer.SetFloat("Volume", aVolumeDb);
        std::vector<std::int16_t> samples(13230);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(
                16000 * std::sin(2 * Math::Pi * 440 * static_cast<float>(i) / 44100));
        std::string error;
        const auto clip = AudioClip::FromSamples(std::move(samples), 1, 44100, error);
        World world;
        auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = clip.get();
        source->Play();
        if (!source->IsPlaying())
            Fail("the source did not start");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source->IsPlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (source->IsPlaying())
            Fail("the source never finished");
        // The backend's mixing thread writes behind the source: wait until the whole tone is in
        // the file (44 header bytes, then 16-bit mono samples).
        const std::uintmax_t wholeTone = 44 + 2 * clip->Samples().size();
        std::error_code ignored;
        while (std::filesystem::file_size(aWavPath, ignored) < wholeTone &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (std::filesystem::file_size(aWavPath, ignored) < wholeTone)
            Fail("the tone's tail never reached the file");
    }
    Audio::Close(); // the backend completes the file's header on close
    std::exit(0);
}

struct Heard
{
    float seconds = 0;
    int peak = 0;
};

Heard ReadBack(const std::string& aWavPath)
{
    std::string error;
    const auto clip = AudioClip::LoadWav(aWavPath, error);
    EXPECT_NE(clip, nullptr) << error;
    Heard heard;
    if (clip == nullptr)
        return heard;
    heard.seconds = clip->Length();
    for (std::int16_t sample : clip->Samples())
        heard.peak = std::max(heard.peak, std::abs(static_cast<int>(sample)));
    return heard;
}

void RemoveOutput(const std::string& aFolder, const std::string& aWavPath)
{
    std::remove(aWavPath.c_str());
    std::remove((aWavPath + ".conf").c_str());
    ::rmdir(aFolder.c_str());
}
} // namespace

TEST(WaveOutputDeathTest, PlayedClipIsHeard)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string folder = OutputFolder("loud");
    ASSERT_FALSE(folder.empty());
    const std::string wav = folder + "/loud.wav";
    EXPECT_EXIT(PlayIntoWaveFile(wav, 0), ::testing::ExitedWithCode(0), "");

    const Heard heard = ReadBack(wav);
    EXPECT_GE(heard.seconds, 0.25f) << "the device ran for the whole clip";
    EXPECT_GT(heard.peak, 4000) << "a half-scale tone at 0 dB should be plainly audible";
    RemoveOutput(folder, wav);
}

TEST(WaveOutputDeathTest, MixerAtMinusEightyIsSilent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string folder = OutputFolder("muted");
    ASSERT_FALSE(folder.empty());
    const std::string wav = folder + "/muted.wav";
    EXPECT_EXIT(PlayIntoWaveFile(wav, AudioMixer::minVolume), ::testing::ExitedWithCode(0), "");

    const Heard heard = ReadBack(wav);
    EXPECT_GE(heard.seconds, 0.25f) << "the device ran for the whole clip";
    EXPECT_EQ(heard.peak, 0);
    RemoveOutput(folder, wav);
}
