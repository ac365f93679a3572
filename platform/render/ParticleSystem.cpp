/*
 * Simulates particles on the CPU and answers what each one looks like at its current age. Play()
 * seeds the generator and rewinds the cycle; Update() then feeds frame time to Simulate(), which
 * ages and moves the living particles before it emits new ones through EmitOne(). Emission state
 * and particle life are separate, so after a plain Stop() the remaining particles go on moving
 * until they die. CurrentColor(), CurrentSize() and WorldPosition() derive their values on request
 * and leave the stored particle unchanged.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/scene/LiveInstances.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Platform::ParticleBurst, "ParticleBurst", PLATFORM_FIELD(time).Min(0),
                     PLATFORM_FIELD(count).Range(0, 10000))
PLATFORM_DEFINE_TYPE(Platform::ColorKey, "ColorKey", PLATFORM_FIELD(time), PLATFORM_FIELD(color))
PLATFORM_DEFINE_TYPE(Platform::ParticleSystem, "ParticleSystem", PLATFORM_FIELD(duration).Above(0),
                     PLATFORM_FIELD(looping), PLATFORM_FIELD(playOnAwake), PLATFORM_FIELD(startLifetime),
                     PLATFORM_FIELD(startSpeed), PLATFORM_FIELD(startSize), PLATFORM_FIELD(startColor),
                     PLATFORM_FIELD(gravityModifier), PLATFORM_FIELD(simulateInWorldSpace),
                     PLATFORM_FIELD(maxParticles).Range(0, 100000),
                     PLATFORM_FIELD(rateOverTime).Range(0, 100000), PLATFORM_FIELD(bursts),
                     PLATFORM_FIELD(shape), PLATFORM_FIELD(shapeRadius).Min(0),
                     PLATFORM_FIELD(shapeAngle).Range(0, 180), PLATFORM_FIELD(colorOverLifetime),
                     PLATFORM_FIELD(sizeOverLifetime), PLATFORM_FIELD(material), PLATFORM_FIELD(randomSeed))

namespace Platform
{
namespace
{
constexpr float kGravity = 9.81f;
// A cycle shorter than this would make a looping system spin on one frame.
constexpr double kMinDuration = 0.01;
// Bounds the catch-up work of one huge time step.
constexpr int kMaxCyclesPerStep = 64;

// Expects keys in ascending time order and holds the end colours outside their range. With keys at
// 0.2 and 0.6, time 0.3 gives t = 0.25, a quarter of the way to the second colour.
Color Gradient(const std::vector<ColorKey>& aKeys, float aTime)
{
    if (aKeys.empty())
        return Color::White();
    if (aTime <= aKeys.front().time)
        return aKeys.front().color;
    for (std::size_t i = 1; i < aKeys.size(); ++i)
        if (aTime <= aKeys[i].time)
        {
            const float span = aKeys[i].time - aKeys[i - 1].time;
            const float t = span > 0 ? (aTime - aKeys[i - 1].time) / span : 1.0f;
            return Color::Lerp(aKeys[i - 1].color, aKeys[i].color, t);
        }
    return aKeys.back().color;
}
} // namespace

float ParticleSystem::NextRandom()
{
    // xorshift32: small, fast and good enough for looks.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result lies in [0, 1) and
    // never rounds up to 1.
    return static_cast<float>(_rng >> 8) / 16777216.0f;
}

float ParticleSystem::Scale() const
{
    // Absolute values keep a mirrored object working: a scale of (-2, 1, 1) gives 2.
    const Vector3 scale = glm::abs(GetTransform().LossyScale());
    return std::max({scale.x, scale.y, scale.z});
}

void ParticleSystem::Play()
{
    // A run that has finished emitting but still has live particles gets past this check: it
    // restarts the cycle and keeps those particles.
    if (_playing && _emitting)
        return;
    const auto seed = randomSeed != 0 ? static_cast<std::uint32_t>(randomSeed)
                                      : static_cast<std::uint32_t>(Random::Value() * 4294967040.0f);
    // Xorshift never leaves the state 0, so a zero seed is replaced by a fixed non-zero one.
    _rng = seed != 0 ? seed : 0x9E3779B9u;
    _cycleTime = 0;
    _emitAccumulator = 0;
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop(bool aClear)
{
    _playing = false;
    _emitting = false;
    if (aClear)
        _particles.clear();
}

void ParticleSystem::Emit(int aCount)
{
    const float scale = Scale();
    for (int i = 0; i < aCount; ++i)
        EmitOne(scale);
}

void ParticleSystem::EmitOne(float aScale)
{
    // Particles over the limit are dropped, not queued, and use up no random numbers. The order of
    // the draws below decides what a given seed looks like.
    if (static_cast<int>(_particles.size()) >= maxParticles)
        return;
    auto range = [this](const Vector2& aRange) { return aRange.x + (aRange.y - aRange.x) * NextRandom(); };

    Vector3 direction;
    Vector3 position;
    if (shape == ParticleShape::Cone)
    {
        const float spin = NextRandom() * 2.0f * Math::Pi;
        const float spread = NextRandom() * std::clamp(shapeAngle, 0.0f, 90.0f) * Math::Deg2Rad;
        direction = {std::sin(spread) * std::cos(spin), std::sin(spread) * std::sin(spin), std::cos(spread)};
        // The square root spreads births evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area.
        const float r = shapeRadius * std::sqrt(NextRandom());
        const float around = NextRandom() * 2.0f * Math::Pi;
        position = {r * std::cos(around), r * std::sin(around), 0};
    }
    else
    {
        // A uniform direction: z uniform in [-1, 1] and a uniform angle around it.
        const float z = NextRandom() * 2.0f - 1.0f;
        const float around = NextRandom() * 2.0f * Math::Pi;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(around), z, ring * std::sin(around)};
        if (shape == ParticleShape::Hemisphere)
            direction.y = std::fabs(direction.y);
        position = direction * (shapeRadius * NextRandom());
    }

    Particle particle{};
    const float speed = range(startSpeed);
    if (simulateInWorldSpace)
    {
        const Transform& t = GetTransform();
        const Quaternion rotation = t.Rotation();
        particle.position = t.Position() + rotation * (position * aScale);
        particle.velocity = rotation * (direction * (speed * aScale));
    }
    else
    {
        // Local particles are kept in unscaled local units; the transform scales them when drawn.
        particle.position = position;
        particle.velocity = direction * speed;
    }
    particle.age = 0;
    // The lower bound keeps age / lifetime defined in CurrentColor() and CurrentSize().
    particle.lifetime = std::max(range(startLifetime), 1e-3f);
    // Scaled in both modes, because CurrentSize() does not go through the transform as
    // WorldPosition() does.
    particle.size = range(startSize) * aScale;
    particle.color = startColor;
    _particles.push_back(particle);
}

void ParticleSystem::Simulate(float aDeltaTime)
{
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(aDeltaTime > 0))
        return;
    Vector3 gravity(0, -kGravity * gravityModifier, 0);
    if (!simulateInWorldSpace)
    {
        const Transform& t = GetTransform();
        const float scale = std::max(Scale(), 1e-6f);
        // World gravity is turned into the emitter's frame and divided by its scale. At scale 2,
        // 9.81 becomes 4.905 local units, which the transform doubles again.
        gravity = glm::inverse(t.Rotation()) * gravity / scale;
    }
    std::size_t kept = 0;
    for (Particle& particle : _particles)
    {
        particle.age += aDeltaTime;
        if (particle.age >= particle.lifetime)
            continue;
        particle.velocity += gravity * aDeltaTime;
        particle.position += particle.velocity * aDeltaTime;
        // Survivors move down over the dead in place, keeping their order; the resize below cuts
        // off the rest.
        _particles[kept++] = particle;
    }
    _particles.resize(kept);

    if (_emitting)
    {
        const double cycle = std::max(static_cast<double>(duration), kMinDuration);
        const float scale = Scale();
        // Each pass covers the part of [from, to) inside one cycle. With a 5 s cycle at 4.9 s, a
        // 0.3 s step handles 4.9 to 5, then 0 to 0.2 if looping.
        double from = _cycleTime;
        double to = from + aDeltaTime;
        for (int pass = 0; pass < kMaxCyclesPerStep; ++pass)
        {
            const double end = std::min(to, cycle);
            for (const ParticleBurst& burst : bursts)
                if (burst.time >= from && burst.time < end)
                    for (int i = 0; i < burst.count; ++i)
                        EmitOne(scale);
            _emitAccumulator += std::max(rateOverTime, 0.0f) * (end - from);
            // A hair of tolerance: 60 steps of 1/60 s at 30 per second make 30, not 29.
            const double whole = std::floor(_emitAccumulator + 1e-6);
            // The fraction carries over to the next step, and may be slightly negative after the
            // tolerance rounded up.
            _emitAccumulator -= whole;
            for (int i = 0; i < static_cast<int>(whole); ++i)
                EmitOne(scale);
            if (to < cycle)
                break;
            if (!looping)
            {
                _emitting = false;
                to = cycle;
                break;
            }
            from = 0;
            to -= cycle;
        }
        // When the pass limit is reached, the remaining time is dropped; the next step then starts
        // at the cycle's end and wraps.
        _cycleTime = std::min(to, cycle);
    }
    if (!_emitting && _particles.empty())
        _playing = false;
}

Color ParticleSystem::CurrentColor(const Particle& aParticle) const
{
    return aParticle.color * Gradient(colorOverLifetime, aParticle.age / aParticle.lifetime);
}

float ParticleSystem::CurrentSize(const Particle& aParticle) const
{
    if (sizeOverLifetime.keys.empty())
        return aParticle.size;
    return aParticle.size * sizeOverLifetime.Evaluate(aParticle.age / aParticle.lifetime);
}

Vector3 ParticleSystem::WorldPosition(const Particle& aParticle) const
{
    return simulateInWorldSpace ? aParticle.position : GetTransform().TransformPoint(aParticle.position);
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled()
{
    return LiveInstances<ParticleSystem>::Of().Items();
}

void ParticleSystem::OnEnable()
{
    LiveInstances<ParticleSystem>::Of().Add(this);
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnDisable()
{
    LiveInstances<ParticleSystem>::Of().Remove(this);
    // Clearing here means a system enabled again starts without old particles.
    Stop(true);
}

void ParticleSystem::Update()
{
    if (IsAlive())
        Simulate(Time::DeltaTime());
}
} // namespace Platform
