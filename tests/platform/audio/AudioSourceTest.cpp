/*
 * Checks when a source starts, restarts and stops, and what ends its voice from outside:
 * disabling, losing the clip or losing the device. The fixture places one source with a short clip
 * in a world of its own. Playback time moves only through Advance, so results do not depend on how
 * fast the test runs.
 */
#include "AudioFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

using namespace Platform;

namespace
{
// On the null device a voice plays for its clip's length over its pitch, timed by Audio::Update.
class AudioSourceTest : public AudioTest::AudioFixture
{
protected:
    void SetUp() override
    {
        // gtest calls only this override, so the null device would not be opened here without the
        // explicit call.
        AudioFixture::SetUp();
        std::string error;
        clip = AudioClip::FromSamples(std::vector<std::int16_t>(4410, 1000), 1, 44100, error); // 0.1 s
        clip->name = "Sounds/beep";
        object = world.CreateObject("Speaker");
        source = object->AddComponent<AudioSource>();
        source->clip = clip.get();
    }

    // Splits the time into equal updates: Advance(0.35f, 7) makes seven of 0.05 s. With aSteps at
    // 0 no time passes.
    void Advance(float aSeconds, int aSteps)
    {
        for (int i = 0; i < aSteps; ++i)
            Audio::Update(aSeconds / static_cast<float>(aSteps));
    }

    // Declared before clip and so destroyed after it: the source outlives its clip. TearDown has
    // closed the device by then.
    World world;
    std::unique_ptr<AudioClip> clip;
    // This and source point into world and are not owned here.
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};
} // namespace

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOverItsPitch)
{
    struct Case
    {
        float pitch;
        float stillPlayingAt;
        float stoppedAt;
    };
    // At pitch 2 the 0.1 s clip lasts 0.05 s, so it still plays at 0.045 s and has ended at 0.055
    // s.
    const Case cases[] = {{1, 0.09f, 0.11f}, {2, 0.045f, 0.055f}, {0.5f, 0.19f, 0.21f}};
    for (const Case& c : cases)
    {
        source->pitch = c.pitch;
        source->Play();
        Advance(c.stillPlayingAt, 3);
        EXPECT_TRUE(source->IsPlaying()) << "pitch " << c.pitch;
        // Time is the position in the clip, not the time elapsed: 0.045 s at pitch 2 reads 0.09.
        EXPECT_NEAR(source->Time(), c.stillPlayingAt * c.pitch, 1e-4f) << "pitch " << c.pitch;
        Advance(c.stoppedAt - c.stillPlayingAt, 1);
        EXPECT_FALSE(source->IsPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(source->Time(), 0) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndStopEndsIt)
{
    source->loop = true;
    source->Play();
    Advance(0.35f, 7);
    EXPECT_TRUE(source->IsPlaying());
    // 0.35 s is three full passes of 0.1 s and 0.05 s of the fourth.
    EXPECT_NEAR(source->Time(), 0.05f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip)
{
    source->Play();
    Advance(0.08f, 2);
    source->Play();
    // 0.08 + 0.05 s exceeds the clip's length, so a voice that had not restarted would have ended
    // by now.
    Advance(0.05f, 1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.05f, 1e-4f);
}

TEST_F(AudioSourceTest, RefusesToPlayWithoutAPlayableClipOrWhileDisabled)
{
    std::string error;
    const auto empty = AudioClip::FromSamples({}, 1, 44100, error);
    struct Case
    {
        const char* what;
        const AudioClip* clip;
        bool active;
        const char* reason;
    };
    // Each row breaks one condition only, and the expected reason tells the refusals apart.
    const Case cases[] = {{"no clip", nullptr, true, "no clip"},
                          {"empty clip", empty.get(), true, "empty"},
                          {"inactive object", clip.get(), false, "not active"}};
    for (const Case& c : cases)
    {
        // Drops the previous row's warning, which also names 'Speaker'.
        warnings.clear();
        source->clip = c.clip;
        object->SetActive(c.active);
        source->Play();
        EXPECT_FALSE(source->IsPlaying()) << c.what;
        EXPECT_TRUE(Warned("'Speaker'") && Warned(c.reason))
            << c.what << ": " << ::testing::PrintToString(warnings);
    }
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable)
{
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());

    source->playOnAwake = true;
    // Enabling alone starts the clip; Play is not called again.
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClipGoingAwayStopsItsVoices)
{
    source->Play();
    clip.reset();
    EXPECT_FALSE(source->IsPlaying());
    source->clip = nullptr;
    // Updates run past the clip's length, so a voice left behind would still be timed after its
    // clip was freed.
    Advance(0.2f, 2);
}

TEST_F(AudioSourceTest, SurvivesTheDeviceChanging)
{
    source->Play();
    Audio::OpenNull();
    EXPECT_FALSE(source->IsPlaying()) << "the old device's voices are gone";
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Audio::Close();
    EXPECT_FALSE(source->IsPlaying());
    // Stopping and destroying a source must also work with no device open.
    source->Stop();
    world.Destroy(*object);
    // From here on object and source must not be used.
    world.FlushDestroyed();
}
