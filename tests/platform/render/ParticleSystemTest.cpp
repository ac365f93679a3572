/*
 * Checks particle emission, ageing, motion and appearance by stepping systems by hand with
 * Simulate. Make provides a quiet system, with no rate, no automatic start and a fixed seed, and a
 * test then switches on just what it needs. Particles come either from Play followed by Simulate,
 * which runs the rate and the bursts, or from Emit, which creates them at once. Lifetimes are very
 * long by default, so a particle count equals the number emitted unless a test shortens them.
 */
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{
class ParticleSystemTest : public ::testing::Test
{
protected:
    // Returns a system that is enabled but not playing. Each call creates another object in the
    // same world, which owns it, so the reference is good for the rest of the test.
    ParticleSystem& Make()
    {
        SceneObject* object = world.CreateObject("Effect");
        // The object is inactive while the component is added and set up. Adding it to an active
        // object would start it immediately with playOnAwake still on.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->randomSeed = 42;
        system->startLifetime = {100, 100};
        system->rateOverTime = 0;
        object->SetActive(true);
        return *system;
    }

    static void Run(ParticleSystem& aSystem, float aSeconds, float aStep)
    {
        // Adding 0.5 rounds to the nearest step count. Float division can give slightly less than
        // 3 for 0.3 / 0.1, and plain truncation would then lose a step.
        const int steps = static_cast<int>(aSeconds / aStep + 0.5f);
        for (int i = 0; i < steps; ++i)
            aSystem.Simulate(aStep);
    }

    World world;
};
} // namespace

TEST_F(ParticleSystemTest, EmissionCountsWithAFixedStep)
{
    struct Case
    {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool looping;
        float seconds;
        float step;
        std::size_t expected;
    };
    // The rate of 30 makes half a particle per step of 1/60, so the remainder must be kept to
    // reach 30 after 60 steps. The looping burst fires at 0, 1 and 2 seconds within 2.5, giving 3
    // * 4 = 12. The huge step covers 10 / 0.5 = 20 cycles, and the one that would begin exactly at
    // its end does not fire yet.
    const Case cases[] = {
        {"rate only", 10, {}, 5, true, 1.0f, 0.1f, 10},
        {"fractional rate carries over between steps", 30, {}, 5, true, 1.0f, 1.0f / 60, 30},
        {"burst at the start fires in the first step", 0, {{0, 5}}, 5, true, 0.05f, 0.05f, 5},
        {"bursts and rate add up", 10, {{0, 5}, {0.5f, 3}}, 5, true, 1.0f, 0.1f, 18},
        {"a looping cycle fires its bursts again", 0, {{0, 4}}, 1, true, 2.5f, 0.1f, 12},
        {"a non-looping cycle fires once", 0, {{0, 4}}, 1, false, 2.5f, 0.1f, 4},
        {"a non-looping rate stops at the end of the cycle", 20, {}, 1, false, 3.0f, 0.05f, 20},
        {"one huge step catches up every cycle it spans", 0, {{0, 1}}, 0.5f, true, 10.0f, 10.0f, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = Make();
        system.rateOverTime = c.rate;
        system.bursts = c.bursts;
        system.duration = c.duration;
        system.looping = c.looping;
        system.Play();
        Run(system, c.seconds, c.step);
        EXPECT_EQ(system.ParticleCount(), c.expected);
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetime)
{
    ParticleSystem& system = Make();
    // Counts are taken after about 0.4 and 0.6 seconds, on either side of the lifetime of 0.5, so
    // float rounding at the exact moment of death does not matter.
    system.startLifetime = {0.5f, 0.5f};
    system.bursts = {{0, 10}};
    system.Play();
    system.Simulate(0.1f);
    ASSERT_EQ(system.ParticleCount(), 10u);
    Run(system, 0.3f, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 10u);
    Run(system, 0.2f, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, NonLoopingRunPlaysUntilItsLastParticleDies)
{
    ParticleSystem& system = Make();
    system.looping = false;
    system.duration = 0.5f;
    system.startLifetime = {1, 1};
    system.bursts = {{0, 3}};
    system.Play();
    // At 0.6 seconds the cycle of 0.5 is over but the particles live for 1. After another 0.5 they
    // are gone too, and only then does the system stop playing by itself.
    Run(system, 0.6f, 0.1f);
    EXPECT_TRUE(system.IsPlaying()) << "emission is over but particles live";
    Run(system, 0.5f, 0.1f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndCanClear)
{
    ParticleSystem& system = Make();
    system.rateOverTime = 10;
    system.Play();
    Run(system, 1.0f, 0.1f);
    // A plain Stop ends emission and leaves the ten particles alive, so IsPlaying and IsAlive
    // differ from here on. Stop(true) removes them as well.
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    Run(system, 1.0f, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 10u) << "no new particles after Stop";
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0u);
    system.Play();
    EXPECT_EQ(system.CycleTime(), 0.0f) << "Play after Stop starts a new cycle";
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission)
{
    ParticleSystem& system = Make();
    system.maxParticles = 7;
    // The burst asks for 20 and the limit leaves room for 7.
    system.bursts = {{0, 20}};
    system.Play();
    system.Simulate(0.1f);
    EXPECT_EQ(system.ParticleCount(), 7u);
}

TEST_F(ParticleSystemTest, GravityPullsDownInWorldSpace)
{
    ParticleSystem& system = Make();
    // Without speed or radius the particle starts at rest at the emitter's position, so gravity
    // alone explains where it ends up.
    system.startSpeed = {0, 0};
    system.shapeRadius = 0;
    system.gravityModifier = 1;
    system.GetTransform().SetPosition({0, 5, 0});
    system.GetTransform().SetEulerAngles({0, 0, 90}); // gravity stays world down whatever the turn
    system.Emit(1);
    Run(system, 1.0f, 0.01f);
    const ParticleSystem::Particle& particle = system.Particles().front();
    EXPECT_NEAR(particle.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(particle.velocity.x, 0, 1e-4f);
    // The tolerance allows for stepwise integration: with steps of 0.01 over one second, updating
    // speed before position drifts by about 0.5 * 9.81 * 0.01 = 0.049 from the exact fall.
    EXPECT_NEAR(system.WorldPosition(particle).y, 5 - 0.5f * 9.81f, 0.06f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheTransformForward)
{
    ParticleSystem& system = Make();
    system.startSpeed = {4, 4};
    // With no angle and no radius the cone shrinks to a single ray, so the random direction drops
    // out and the velocity can be checked exactly.
    system.shapeAngle = 0;
    system.shapeRadius = 0;
    system.GetTransform().SetEulerAngles({0, 90, 0}); // +z turns into +x
    system.Emit(3);
    for (const auto& particle : system.Particles())
    {
        EXPECT_NEAR(particle.velocity.x, 4, 1e-4f);
        EXPECT_NEAR(particle.velocity.z, 0, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheEmitter)
{
    ParticleSystem& system = Make();
    system.simulateInWorldSpace = false;
    system.startSpeed = {0, 0};
    system.shapeRadius = 0;
    system.Emit(1);
    // The emitter moves after the particle exists. A local-space particle is placed through the
    // current transform when asked, so it moves along without another Simulate.
    system.GetTransform().SetPosition({3, 0, 0});
    EXPECT_NEAR(system.WorldPosition(system.Particles().front()).x, 3, 1e-5f);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirOverLifeSettings)
{
    ParticleSystem& system = Make();
    system.startLifetime = {2, 2};
    system.startSize = {1, 1};
    system.startColor = {1, 1, 1, 1};
    system.colorOverLifetime = {{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 0)}};
    system.sizeOverLifetime = Curve::Linear(0, 1, 1, 0);
    system.Emit(1);
    // One second of a two-second life is the halfway point: red fades to blue at 0.5 each, alpha
    // from 1 to 0.5, and the size curve gives 0.5. The white start colour and start size of 1
    // leave these values unchanged.
    system.Simulate(1.0f);
    const auto& particle = system.Particles().front();
    const Color color = system.CurrentColor(particle);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(system.CurrentSize(particle), 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, TransformScaleScalesSizeAndSpeed)
{
    ParticleSystem& system = Make();
    system.startSize = {0.5f, 0.5f};
    system.startSpeed = {2, 2};
    system.shapeAngle = 0;
    // The largest axis of the scale counts: size 0.5 * 3 = 1.5 and speed 2 * 3 = 6.
    system.GetTransform().SetLocalScale({1, 3, 2});
    system.Emit(1);
    EXPECT_NEAR(system.Particles().front().size, 1.5f, 1e-5f);
    EXPECT_NEAR(glm::length(system.Particles().front().velocity), 6, 1e-4f);
}

TEST_F(ParticleSystemTest, ASeedRepeatsTheSameParticles)
{
    // Each call uses a new system with the same seed, and the list is returned as a copy, so the
    // two results are independent of each other.
    auto emit = [this]()
    {
        ParticleSystem& system = Make();
        system.startSpeed = {1, 5};
        system.startSize = {0.1f, 0.9f};
        system.shape = ParticleShape::Sphere;
        system.Play();
        system.Emit(20);
        return system.Particles();
    };
    const auto first = emit();
    const auto second = emit();
    ASSERT_EQ(first.size(), second.size());
    bool sizesDiffer = false;
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].size, second[i].size);
        // Guards against a hollow pass: if every draw gave the same number, the comparisons above
        // would hold without showing anything about the seed.
        sizesDiffer = sizesDiffer || first[i].size != first[0].size;
    }
    EXPECT_TRUE(sizesDiffer) << "the range is actually drawn from";
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnEnableAndDisablingClears)
{
    SceneObject* object = world.CreateObject("Auto");
    // The object is already active, so adding the component enables it and playOnAwake starts it
    // at once. Disabling drops the particles and stops it, and enabling starts it again.
    auto* system = object->AddComponent<ParticleSystem>();
    EXPECT_TRUE(system->IsPlaying());
    system->Emit(3);
    object->SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
}
