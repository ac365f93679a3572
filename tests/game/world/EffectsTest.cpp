/*
 * Checks the colour conversion, the pooled sounds and the effect lists. The sound tests build
 * silent clips in memory and read back the duration of the clip that was picked, so the clip
 * lengths stand in for names. Sounds and effect sets hold raw pointers, so each test keeps its
 * clips or templates in locals while it uses them.
 */
#include "WorldTestFixture.h"

#include "framework/core/KorEntity.h"
#include "framework/pools/KorPoolable.h"
#include "game/world/ColorHelper.h"
#include "game/world/EffectSet.h"
#include "game/world/InstantSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

using namespace Verdalune;

TEST(ColorHelper, ConvertsBetweenSharesAndBytes)
{
    // A share is scaled by 255: 0.2 × 255 = 51. Shares outside 0 to 1 are clamped, so 1.7 gives
    // 255 and -1 gives 0.
    EXPECT_EQ(ColorHelper::FloatToByte(0.2f), 51);
    EXPECT_EQ(ColorHelper::FloatToByte(1.7f), 255);
    EXPECT_EQ(ColorHelper::FloatToByte(-1.0f), 0);
    EXPECT_FLOAT_EQ(ColorHelper::ByteToFloat(51), 0.2f);
}

namespace
{
class EffectsTest : public WorldTest::Fixture
{
protected:
    // At 1000 samples a second the sample count is the length in milliseconds: 100 samples last
    // 0.1 s.
    static std::shared_ptr<Platform::AudioClip> Clip(int aSamples)
    {
        std::string error;
        return std::shared_ptr<Platform::AudioClip>(
            Platform::AudioClip::FromSamples(std::vector<std::int16_t>(static_cast<std::size_t>(aSamples), 0), 1,
                                             1000, error));
    }

    // The clips and the mode are set while the object is still detached, so they are in place when
    // it goes live. Each call points poolable at the newest object.
    InstantSound* MakeSound(std::vector<const Platform::AudioClip*> aClips, bool aRandom)
    {
        auto object = Detached("snd");
        object->AddComponent<Korvane::KorEntity>();
        poolable = object->AddComponent<Korvane::KorPoolable>();
        object->AddComponent<Platform::AudioSource>();
        auto* sound = object->AddComponent<InstantSound>();
        sound->sounds = std::move(aClips);
        sound->playRandom = aRandom;
        Live(std::move(object));
        return sound;
    }

    Korvane::KorPoolable* poolable = nullptr;
};
} // namespace

TEST_F(EffectsTest, TurnModeSkipsAClipPerUseBecauseReturningAdvancesToo)
{
    const auto a = Clip(100), b = Clip(200), c = Clip(300);
    InstantSound* sound = MakeSound({a.get(), b.get(), c.get()}, false);
    std::vector<float> played;
    for (int use = 0; use < 3; ++use)
    {
        // Playing and returning to the pool each move the turn on by one, so the index goes 0, 2,
        // then 4 mod 3 = 1.
        sound->Play(Platform::Vector3(0));
        played.push_back(sound->Duration());
        sound->Stop();
        poolable->EventPlacedToPool.Raise(); // as the pool does when the count-down returns it
    }
    EXPECT_EQ(played, (std::vector<float>{0.1f, 0.3f, 0.2f})) << "A, C, B";
}

TEST_F(EffectsTest, RandomModeWithOneClipAlwaysPlaysItAndAnEmptyListNothing)
{
    const auto only = Clip(500);
    InstantSound* single = MakeSound({only.get()}, true);
    single->Play(Platform::Vector3(0));
    EXPECT_TRUE(single->IsPlaying());
    EXPECT_FLOAT_EQ(single->Duration(), 0.5f);

    InstantSound* empty = MakeSound({}, true);
    empty->Play(Platform::Vector3(0));
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_TRUE(problems.empty());

    // A null entry is reported once and nothing plays, while the empty list above stays silent.
    InstantSound* missing = MakeSound({nullptr}, true);
    missing->Play(Platform::Vector3(0));
    EXPECT_FALSE(missing->IsPlaying());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("some sounds of its sound template are not defined"), std::string::npos);
}

TEST_F(EffectsTest, EffectSetsFindTheFirstItemOfAnIdentifier)
{
    auto first = Detached("eff_first");
    auto second = Detached("eff_second");
    auto* set = world.CreateObject("Emitter")->AddComponent<EffectSet>();
    // Pickup is listed twice on purpose: the search stops at the first match.
    set->effects = {{first.get(), EffectId::Pickup}, {second.get(), EffectId::Pickup}, {second.get(), EffectId::Revive}};
    EXPECT_EQ(set->Get(EffectId::Pickup).effectName, "eff_first");
    EXPECT_EQ(set->Get(EffectId::Revive).effectName, "eff_second");
    EXPECT_FALSE(set->Get(EffectId::Kill).isFound);
    EXPECT_FALSE(set->Play(EffectId::Kill));
}
