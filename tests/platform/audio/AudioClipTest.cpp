/*
 * Tests how WAV data becomes an AudioClip and how bad input is turned away. Most tests build the
 * bytes in memory and pass them to the clip's loader, which returns null and fills an error text
 * on failure. Others go through real files, check the levels and edges of the game's own sounds,
 * or load clips by resource path through the asset cache. There, errors go to the log instead of a
 * string.
 */
#include "WavBytes.h"
#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"

#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Platform;
using AudioTest::MakeWav;
using AudioTest::Pcm16;
using AudioTest::WavLayout;

namespace
{
// Passes a name along with the bytes, because a clip takes it as its own name and error texts
// quote it.
std::unique_ptr<AudioClip> Load(const std::vector<std::uint8_t>& aBytes, std::string& aError,
                                const std::string& aName = "Sounds/test.wav")
{
    return AudioClip::LoadWavFromMemory(aBytes.data(), aBytes.size(), aName, aError);
}
} // namespace

TEST(AudioClip, ReadsSampleFormatsIntoSixteenBits)
{
    struct Case
    {
        const char* what;
        WavLayout layout;
        std::vector<std::uint8_t> data;
        std::vector<std::int16_t> expected;
    };
    std::vector<std::uint8_t> floats;
    for (float value : {0.5f, -1.0f, 2.0f})
    {
        // Copies the float's bit pattern into an integer so that it can be written as four raw
        // bytes; a cast would convert the value instead.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        AudioTest::Put32(floats, bits);
    }
    // Eight-bit samples are unsigned around 128, so 128 becomes 0, 255 becomes 127 * 256 = 32512
    // and 0 becomes -32768. Floats are scaled by 32767 and cut towards zero: 0.5 gives 16383, -1
    // gives -32767, and 2.0 is limited to 32767.
    const Case cases[] = {
        {"16-bit mono", {}, Pcm16({0, 1000, -32768, 32767}), {0, 1000, -32768, 32767}},
        {"16-bit stereo", {.channels = 2}, Pcm16({1, -1, 2, -2}), {1, -1, 2, -2}},
        {"8-bit unsigned", {.bitsPerSample = 8}, {128, 255, 0}, {0, 127 * 256, -128 * 256}},
        {"32-bit float, clamped", {.formatTag = 3, .bitsPerSample = 32}, floats, {16383, -32767, 32767}},
    };
    for (const Case& c : cases)
    {
        std::string error;
        const auto clip = Load(MakeWav(c.layout, c.data), error);
        ASSERT_NE(clip, nullptr) << c.what << ": " << error;
        EXPECT_EQ(clip->Samples(), c.expected) << c.what;
        EXPECT_EQ(clip->Channels(), c.layout.channels) << c.what;
        EXPECT_EQ(clip->SampleRate(), 44100) << c.what;
        EXPECT_EQ(clip->name, "Sounds/test.wav") << c.what;
    }
}

// A frame holds one sample per channel: 8000 samples in 2 channels make 4000 frames, which last
// half a second at 8000 frames a second.
TEST(AudioClip, LengthIsFramesOverRate)
{
    std::string error;
    const auto clip =
        Load(MakeWav({.channels = 2, .sampleRate = 8000}, Pcm16(std::vector<std::int16_t>(8000))), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->FrameCount(), 4000u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

TEST(AudioClip, DamagedFilesAreRefusedWithTheFileNamed)
{
    const auto good = MakeWav({}, Pcm16(std::vector<std::int16_t>(1000, 5)));
    std::vector<std::uint8_t> garbage(300);
    // A fixed formula gives bytes that look random but are the same on each run.
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* mentions;
    };
    // In the third case 500 samples fill 1000 bytes while 2000 are declared, so reading by the
    // declared size would run past the data.
    const Case cases[] = {
        {"garbage", garbage, ""},
        {"cut inside the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), ""},
        {"data chunk shorter than declared", MakeWav({}, Pcm16(std::vector<std::int16_t>(500, 5)), 2000), ""},
        {"six channels", MakeWav({.channels = 6}, Pcm16(std::vector<std::int16_t>(12))), "6 channels"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(Load(c.bytes, error, "Sounds/broken.wav"), nullptr) << c.what;
        EXPECT_NE(error.find("'Sounds/broken.wav'"), std::string::npos) << c.what << ": " << error;
        // An empty `mentions` is found in any string, so those cases check just the null result
        // and the file name.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AudioClip, MissingFileIsNamed)
{
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/dir/ping.wav", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/dir/ping.wav"), std::string::npos) << error;
}

TEST(AudioClip, TruncatedFileOnDiskIsRefused)
{
    const auto bytes = MakeWav({}, Pcm16(std::vector<std::int16_t>(4000, 100)));
    // The process id keeps test runs going on at the same time from writing to the same file.
    const std::string path =
        ::testing::TempDir() + "verdalune_truncated_" + std::to_string(::getpid()) + ".wav";
    {
        // The inner block closes the stream, so the bytes are on disk before the clip is loaded.
        std::ofstream out(path, std::ios::binary);
        // Writes the first half only, so the header still describes more samples than the file
        // holds.
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size() / 2));
    }
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    std::remove(path.c_str());
}

TEST(AudioClip, SamplesFromCodeMustMakeWholeFrames)
{
    struct Case
    {
        std::size_t count;
        int channels;
        int rate;
        bool ok;
    };
    // Four samples make two stereo frames, but three leave half a frame over. Four samples do not
    // fill whole frames of three channels, and a rate of 0 would leave the length undefined.
    const Case cases[] = {{4, 2, 44100, true}, {3, 2, 44100, false}, {4, 3, 44100, false}, {4, 1, 0, false}};
    for (const Case& c : cases)
    {
        std::string error;
        const auto clip =
            AudioClip::FromSamples(std::vector<std::int16_t>(c.count), c.channels, c.rate, error);
        EXPECT_EQ(clip != nullptr, c.ok)
            << c.count << " samples, " << c.channels << " channels, " << c.rate << " Hz";
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
}

// Reads the sound files from the source tree, so a replaced sound has to meet these limits: mono,
// 44100 Hz, between 0.02 and 3 seconds, with a peak between 8191 and 29490.
TEST(AudioClip, GameSoundsAreSoftMonoClipsThatNeitherClipNorClick)
{
    const char* names[] = {"water", "splash", "coin", "pickup", "level_up", "hit", "action", "click"};
    for (const char* name : names)
    {
        const std::string path = std::string(VERDALUNE_SOURCE_DIR) + "/assets/Sounds/" + name + ".wav";
        std::string error;
        const auto clip = AudioClip::LoadWav(path, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Channels(), 1) << name;
        EXPECT_EQ(clip->SampleRate(), 44100) << name;
        EXPECT_GT(clip->Length(), 0.02f) << name;
        EXPECT_LT(clip->Length(), 3.0f) << name;

        const auto& samples = clip->Samples();
        int peak = 0;
        int largestStep = 0;
        for (std::size_t i = 0; i < samples.size(); ++i)
        {
            // Widened to int first, since the absolute value of -32768 does not fit in sixteen
            // bits.
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            if (i > 0)
                largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_GT(peak, 32767 / 4) << name << " is nearly silent";
        EXPECT_LT(peak, 32767 * 9 / 10) << name << " is too close to clipping";
        if (std::string(name) == "water")
        {
            // A loop: the jump from the last sample back to the first is like any other step.
            EXPECT_LE(std::abs(samples.back() - samples.front()), largestStep)
                << "the water loop clicks at its seam";
        }
        else
        {
            // A one-shot sound starts from and returns to silence, so a first or last sample far
            // from zero would be heard as a jump. 64 is about 0.2 percent of full scale.
            EXPECT_LT(std::abs(samples.front()), 64) << name << " starts with a click";
            EXPECT_LT(std::abs(samples.back()), 64) << name << " ends with a click";
        }
    }
}

// Files name types and fields as strings, so a missing registration would show up only when an
// asset is loaded. This test catches it earlier.
TEST(AudioClip, TypesAreRegisteredForTheAssetLoader)
{
    const TypeInfo* clip = TypeRegistry::Find("AudioClip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->kind, TypeKind::DataAsset);
    ASSERT_NE(TypeRegistry::Find("AudioMixer"), nullptr);
    EXPECT_NE(TypeRegistry::Find("AudioMixer")->FindField("volume"), nullptr);
    const TypeInfo* source = TypeRegistry::Find("AudioSource");
    ASSERT_NE(source, nullptr);
    for (const char* field :
         {"clip", "volume", "pitch", "loop", "playOnAwake", "spatial", "minDistance", "maxDistance"})
        EXPECT_NE(source->FindField(field), nullptr) << field;
    EXPECT_EQ(source->FindField("clip")->kind, FieldKind::AssetRef);
    // The reference must name the very type record found above, which ties the `clip` field to
    // AudioClip assets.
    EXPECT_EQ(source->FindField("clip")->type, clip);
    EXPECT_NE(TypeRegistry::Find("AudioListener"), nullptr);
}

// Opens no scoped root, so this loads the game's own sound, by a path without its extension.
TEST(AudioClipAsset, LoadsByResourcePathOnce)
{
    const AudioClip* coin = Assets::Load<AudioClip>("Sounds/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name, "Sounds/coin");
    EXPECT_GT(coin->Length(), 0);
    EXPECT_EQ(Assets::Load<AudioClip>("Sounds/coin"), coin);
}

// The text starts like a WAV file but has no valid content after that. The asset cache returns
// null and logs the reason with the file's name, extension included.
TEST(AudioClipAsset, BrokenSoundFileLogsAnErrorNamingIt)
{
    const ScopedAssetRoot assets;
    assets.Write("Sounds/bad", "RIFF, but not really", ".wav");

    LogCapture errors(LogCapture::Keep::Errors);
    EXPECT_EQ(Assets::Load<AudioClip>("Sounds/bad"), nullptr);

    // Must stop the test on an empty log, because the next line reads the first entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bad.wav"), std::string::npos) << errors[0];
}
