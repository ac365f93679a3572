/*
 * Checks which device gets opened, and that OpenAL sources play, stop and lose their clip without
 * trouble. The fixture has already opened the null device when a test begins; a test that wants
 * OpenAL calls Audio::Open itself and asserts that the result is not null. Captured warnings act
 * as a second result: the fallback must leave one, the ordinary paths must leave none.
 */
#include "AudioFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <cmath>
#include <cstdlib>

using namespace Platform;

namespace
{
// No sound card here: OpenAL's own null backend stands in where a test wants the real AL path.
// Set before OpenAL reads its configuration, which it does on first use.
const bool alsoftDriversChosen = [] { return ::setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

using AudioDeviceTest = AudioTest::AudioFixture;

// Builds a mono clip whose peak is aAmplitude of full scale: 0.5 gives about 16383. aAmplitude
// must stay within 1, or the cast to 16 bits overflows. The caller owns the clip; sources are
// handed only its raw pointer.
std::unique_ptr<AudioClip> Sine(float aSeconds, float aFrequency, float aAmplitude)
{
    // 0.5 s gives 22050 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(aSeconds * 44100));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            aAmplitude * 32767 * std::sin(2 * Math::Pi * aFrequency * static_cast<float>(i) / 44100));
    std::string error;
    auto clip = AudioClip::FromSamples(std::move(samples), 1, 44100, error);
    clip->name = "Sounds/sine";
    return clip;
}
} // namespace

TEST_F(AudioDeviceTest, FallsBackToTheNullDeviceWithAWarning)
{
    // setenv was told not to overwrite, so a value already in the environment stays and the call
    // still reports success.
    ASSERT_TRUE(alsoftDriversChosen);
    AudioOptions options;
    options.deviceName = "No Such Device";
    AudioDevice& device = Audio::Open(options);
    EXPECT_TRUE(device.IsNull());
    EXPECT_TRUE(Warned("'No Such Device'")) << ::testing::PrintToString(warnings);
    EXPECT_TRUE(Warned("null device"));
}

TEST_F(AudioDeviceTest, NullDeviceOnRequestNeedsNoWarning)
{
    EXPECT_TRUE(Audio::OpenNull().IsNull());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioDeviceTest, DeviceIsOpenedOnFirstUse)
{
    Audio::Close();
    EXPECT_FALSE(Audio::IsOpen());
    // Read after Close, so the later increase can only come from the device that Audio::Device
    // opens by itself.
    const auto generation = Audio::Generation();
    EXPECT_TRUE(Audio::Device().IsNull());
    EXPECT_TRUE(Audio::IsOpen());
    EXPECT_GT(Audio::Generation(), generation);
}

TEST_F(AudioDeviceTest, OpenAlPathPlaysSpatialAndPlainSourcesWithoutErrors)
{
    AudioDevice& device = Audio::Open();
    ASSERT_FALSE(device.IsNull()) << "OpenAL's null backend should open: "
                                  << ::testing::PrintToString(warnings);
    EXPECT_NE(device.Name().find("OpenAL"), std::string::npos) << device.Name();

    World world;
    SceneObject* camera = world.CreateObject("Camera");
    camera->GetTransform().SetPosition({0, 10, -10});
    camera->AddComponent<AudioListener>();
    const auto clip = Sine(0.5f, 440, 0.5f);

    SceneObject* speaker = world.CreateObject("Speaker");
    speaker->GetTransform().SetPosition({3, 0, 4});
    auto* spatial = speaker->AddComponent<AudioSource>();
    spatial->clip = clip.get();
    spatial->spatial = true;
    spatial->pitch = 1.3f;
    spatial->loop = true;
    // A second source on the same object, so a looping spatial voice and a plain one sound
    // together from one clip.
    auto* plain = speaker->AddComponent<AudioSource>();
    plain->clip = clip.get();
    plain->volume = 0.25f;

    AudioMixer mixer;
    mixer.SetFloat("Volume", -12);
    spatial->Play();
    plain->Play();
    EXPECT_TRUE(spatial->IsPlaying());
    EXPECT_TRUE(plain->IsPlaying());
    world.LateUpdate();
    Audio::Update(0.016f);
    // -12 dB is 10^(-12/20), about 0.251.
    EXPECT_NEAR(device.ListenerGain(), AudioMixer::DecibelsToGain(-12), 1e-6f);

    // Only the plain source is stopped. The clip is declared after the world and so destroyed
    // before it, while the looping source still exists.
    plain->Stop();
    EXPECT_FALSE(plain->IsPlaying());
    EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
}

TEST_F(AudioDeviceTest, OpenAlReleasesAClipThatIsStillPlaying)
{
    ASSERT_FALSE(Audio::Open().IsNull());
    World world;
    auto clip = Sine(1, 220, 0.3f);
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    // Frees the clip under a running voice; the source must report the end without an
    // Audio::Update in between.
    clip.reset();
    EXPECT_FALSE(source->IsPlaying());
    // Keeps the source from holding a freed clip's address.
    source->clip = nullptr;
    EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
}

TEST_F(AudioDeviceTest, VoiceSettingsAreBroughtIntoRange)
{
    VoiceSettings wild;
    wild.gain = -3;
    // NaN has no nearest valid value, so pitch falls back to 1, whereas the negative gain is moved
    // to the limit 0.
    wild.pitch = std::nanf("");
    wild.minDistance = 10;
    // The maximum lies below the minimum; the maximum gives way and rises to 10.
    wild.maxDistance = 2;
    // Only the infinite component is replaced by 0; y and z survive.
    wild.position = {INFINITY, 1, 2};
    const VoiceSettings tame = wild.Clamped();
    EXPECT_EQ(tame.gain, 0);
    EXPECT_EQ(tame.pitch, 1);
    EXPECT_EQ(tame.maxDistance, 10);
    EXPECT_EQ(tame.position, Vector3(0, 1, 2));
    VoiceSettings stuck;
    stuck.pitch = 0;
    // Zero is finite, so it is a separate case from NaN above. Any positive result will do.
    EXPECT_GT(stuck.Clamped().pitch, 0) << "a voice at pitch 0 would never end";
}
