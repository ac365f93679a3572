/*
 * Covers colour conversion, one-shot sounds, effect lookup by identifier, and the life of a pooled
 * effect. Sounds are built singly and their return to the pool is imitated by raising the
 * poolable's event, while effects go through a real pool and the count-down system in the engine.
 * An effect is taken from its pool by Play, counts down frame by frame and goes back when its time
 * is up. The last test checks only the order in which components are destroyed.
 */
#include "tests/game/world/WorldTestFixture.h"

#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolPreset.h"
#include "framework/pools/KorPoolable.h"
#include "game/world/common/ColorHelper.h"
#include "game/world/common/PoolEntityLink.h"
#include "game/world/effects/EffectSet.h"
#include "game/world/effects/InstantEffect.h"
#include "game/world/effects/InstantEffectSystem.h"
#include "game/world/effects/InstantSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"

using namespace Verdalune;

TEST(ColorHelper, ConvertsBetweenSharesAndBytes)
{
    // A share is scaled by 255, so 0.2 becomes 51 and 51 / 255 gives 0.2 back. Shares outside 0 to
    // 1 are clamped first, since they would not fit a byte.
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
    // A silent clip at 1000 samples a second, so its length tells it apart: 100 samples last 0.1
    // s. The caller must hold the result, because the sounds list only raw pointers.
    static std::shared_ptr<Platform::AudioClip> Clip(int aSamples)
    {
        std::string error;
        return std::shared_ptr<Platform::AudioClip>(Platform::AudioClip::FromSamples(
            std::vector<std::int16_t>(static_cast<std::size_t>(aSamples), 0), 1, 1000, error));
    }

    InstantSound* MakeSound(std::vector<const Platform::AudioClip*> aClips, bool aRandom)
    {
        auto object = Detached("snd");
        object->AddComponent<Korvane::KorEntity>();
        poolable = object->AddComponent<Korvane::KorPoolable>();
        object->AddComponent<Platform::AudioSource>();
        auto* sound = object->AddComponent<InstantSound>();
        // The clips and the mode are set while the object is still detached, so they are in place
        // when it goes live.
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
        sound->Play(Platform::Vector3(0));
        // Read between Play and Stop, while the clip chosen for this use is the current one; its
        // duration identifies it.
        played.push_back(sound->Duration());
        sound->Stop();
        poolable->EventPlacedToPool.Raise(); // as the pool does when the count-down returns it
    }
    // Each use moves the index by two, once for playing and once for returning. With three clips
    // it goes 0, then 2, then 4 mod 3 = 1.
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

    // An empty list is a valid way to have no sound, but a null entry is reported. The check for
    // no problems has to come before this, so that the single report counted below belongs to the
    // null clip.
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
    // Pickup is listed twice with different templates, so the lookup has to stop at the first
    // match. Kill is not listed, which makes Get report isFound as false and Play return false.
    set->effects = {
        {first.get(), EffectId::Pickup}, {second.get(), EffectId::Pickup}, {second.get(), EffectId::Revive}};
    EXPECT_EQ(set->Get(EffectId::Pickup).effectName, "eff_first");
    EXPECT_EQ(set->Get(EffectId::Revive).effectName, "eff_second");
    EXPECT_FALSE(set->Get(EffectId::Kill).isFound);
    EXPECT_FALSE(set->Play(EffectId::Kill));
}

namespace
{
/// A pool of two splash effects and the count-down system in the engine.
class PooledEffects : public WorldTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        auto splash = Detached("eff_test_splash");
        splash->AddComponent<Korvane::KorEntity>();
        splash->AddComponent<Korvane::KorPoolable>();
        splash->AddComponent<InstantEffect>();
        auto* particles = splash->AddComponent<Platform::ParticleSystem>();
        particles->duration = 0.5f;
        particles->looping = false;
        // Without this the particles could start by themselves, and IsPlaying would say nothing
        // about Play.
        particles->playOnAwake = false;
        splashTemplate = std::move(splash);
        Korvane::KorPoolPreset::Item item;
        // The item holds a raw pointer, so the fixture owns the template and frees it only after
        // TearDown has reset the pools.
        item.templateObject = splashTemplate.get();
        item.initialSize = 2;
        Korvane::KorPool::Add(item);
        Korvane::KorEngine::Add<InstantEffectSystem>(0);
    }

    void TearDown() override
    {
        ResetStaticServices(); // the engine's systems go before the world whose objects they hold
    }

    std::unique_ptr<Platform::SceneObject> splashTemplate;
};
} // namespace

TEST_F(PooledEffects, APlayedEffectIsListedOnceAndLeavesTheEngineWhenItsTimeIsUp)
{
    auto* set = world.CreateObject("Emitter")->AddComponent<EffectSet>();
    set->effects = {{splashTemplate.get(), EffectId::Explosion}};
    ASSERT_TRUE(set->Play(EffectId::Explosion, {1, 2, 3}));
    InstantEffect* effect = world.FindComponent<InstantEffect>();
    ASSERT_NE(effect, nullptr);
    auto* entity = effect->GetComponent<Korvane::KorEntity>();
    EXPECT_EQ(Korvane::KorEngine::ListingCount(*entity), 1u) << "not registered a second time";
    EXPECT_EQ(effect->GetTransform().Position(), Platform::Vector3(1, 2, 3));
    EXPECT_TRUE(effect->IsPlaying());

    // Playing it again only moves it: the time left is not renewed.
    for (int i = 0; i < 15; ++i)
    {
        Frame();
        Korvane::KorEngine::Execute();
    }
    // Fifteen frames of 1/60 s have used 0.25 of the 0.5 s. Duration reports the time left, so it
    // stays at 0.25 after this call, and the next fifteen frames end the effect.
    effect->Play({4, 5, 6});
    EXPECT_NEAR(effect->Duration(), 0.25f, 1e-4f);
    for (int i = 0; i < 15; ++i)
    {
        Frame();
        Korvane::KorEngine::Execute();
    }
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->Object().ActiveSelf()) << "back in its pool in the frame its time ran out";
    EXPECT_EQ(Korvane::KorEngine::ListingCount(*entity), 0u);

    // An exhausted pool plays nothing and fails nothing.
    EXPECT_TRUE(set->Play(EffectId::Explosion));
    EXPECT_TRUE(set->Play(EffectId::Explosion));
    // Both of the pool's effects are out now. The two plays before this could succeed only because
    // the first effect had really come back.
    EXPECT_FALSE(set->Play(EffectId::Explosion));
}

TEST(PoolEntityLink, OutlivingItsPoolableAndEntityTouchesNeither)
{
    // A template freed with its components in list order: the poolable and the entity go before
    // the component whose link still names them.
    struct Linked : Platform::Component
    {
        Verdalune::PoolEntityLink link;
    };
    auto object = Platform::SceneObject::CreateDetached("Effect");
    auto* poolable = object->AddComponent<Korvane::KorPoolable>();
    auto* entity = object->AddComponent<Korvane::KorEntity>();
    // Attached last, so that it is destroyed after the two components its link points to. The
    // object takes ownership, and the pointer kept here is valid only until the reset.
    auto* linked = static_cast<Linked*>(object->AttachComponent(std::make_unique<Linked>()));
    linked->link.Link(poolable, entity);
    object.reset(); // ASan reports the use after free that this once was
    // There is no value to compare: the test passes when the destruction above finishes without
    // touching freed memory.
    SUCCEED();
}
