#pragma once

#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Platform
{
class Material;

/// A number of particles emitted at once, aTime seconds into each cycle.
struct ParticleBurst
{
    PLATFORM_STRUCT(ParticleBurst)
    float time = 0;
    int count = 10;
};

/// One key of the colour over a particle's life (time 0 at birth, 1 at death).
struct ColorKey
{
    PLATFORM_STRUCT(ColorKey)
    float time = 0;
    Color color = Color::White();
};

enum class ParticleShape
{
    /// From the centre in every direction, born inside the radius.
    Sphere,
    /// As Sphere, upper half (+y) only.
    Hemisphere,
    /// Along +z within shapeAngle degrees of the axis, born on a disc of the radius.
    Cone
};

/// CPU particles drawn as camera-facing quads, one draw per system.
///
/// A cycle lasts `duration` seconds: emission runs at rateOverTime particles per second plus the
/// bursts; a looping system starts the next cycle at once, a non-looping one stops emitting and
/// stops playing when its last particle dies. The transform's largest scale axis scales sizes,
/// speeds and the emitter shape. Randomness comes from the system's own generator, seeded from
/// the game's Random at Play() (or from randomSeed when it is not 0), so a seeded run repeats.
class ParticleSystem : public Component
{
    PLATFORM_COMPONENT(ParticleSystem, Component)

public:
    float duration = 5;
    bool looping = true;
    /// Starts whenever the component becomes enabled (pooled effects turn this off and call Play).
    bool playOnAwake = true;
    /// Seconds, min and max: each particle draws its value between them.
    Vector2 startLifetime{5, 5};
    Vector2 startSpeed{5, 5};
    Vector2 startSize{1, 1};
    Color startColor = Color::White();
    /// Multiplies 9.81 m/s² pulling down (world -y).
    float gravityModifier = 0;
    /// Particles stay where they were born when the emitter moves; otherwise they move with it.
    bool simulateInWorldSpace = true;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.5f;
    float shapeAngle = 25;
    /// Multiplies startColor over the particle's life; no keys means white.
    std::vector<ColorKey> colorOverLifetime;
    /// Multiplies the size over the particle's life (0..1); no keys means 1.
    Curve sizeOverLifetime;
    /// A Particle-shader material; null draws soft alpha-blended discs.
    const Material* material = nullptr;
    int randomSeed = 0;

    struct Particle
    {
        Vector3 position; // world or local, per simulateInWorldSpace
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    /// Starts a new cycle (or carries on when already playing).
    void Play();
    /// Stops emitting; live particles finish their lives unless aClear.
    void Stop(bool aClear = false);
    void Clear() { _particles.clear(); }
    /// From Play() until Stop(), or until the last particle of a finished non-looping run dies.
    bool IsPlaying() const { return _playing; }
    /// Playing or with particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    /// Emits aCount particles now, whether playing or not.
    void Emit(int aCount);
    /// Advances by aDeltaTime seconds (Update does this with the frame time).
    void Simulate(float aDeltaTime);
    /// Seconds into the current cycle.
    float CycleTime() const { return static_cast<float>(_cycleTime); }
    std::size_t ParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    /// Colour and size of a particle now, after the over-life settings.
    Color CurrentColor(const Particle& aParticle) const;
    float CurrentSize(const Particle& aParticle) const;
    /// Position of a particle in world space.
    Vector3 WorldPosition(const Particle& aParticle) const;

    static const std::vector<ParticleSystem*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float NextRandom();
    float Scale() const;
    void EmitOne(float aScale);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    // Double, so that many small steps add up to whole particles and cycle ends exactly.
    double _cycleTime = 0;
    double _emitAccumulator = 0;
    std::uint32_t _rng = 1;
};
} // namespace Platform

PLATFORM_ENUM(Platform::ParticleShape, "ParticleShape", {"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2})
