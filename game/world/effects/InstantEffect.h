#pragma once

#include "game/world/common/PoolEntityLink.h"
#include "platform/scene/Component.h"

namespace Platform
{
class ParticleSystem;
}

namespace Korvane
{
class KorEntity;
class KorPoolable;
} // namespace Korvane

namespace Verdalune
{
/// A pooled one-shot particle effect. Its entity is in the engine while it is out of its pool;
/// InstantEffectSystem counts it down and hands it back when it has finished.
class InstantEffect : public Platform::Component
{
    PLATFORM_COMPONENT(InstantEffect, Platform::Component)

public:
    bool IsStopped() const { return _isStopped; }
    void SetStopped(bool aStopped) { _isStopped = aStopped; }
    bool IsPlaying() const { return _isPlaying; }
    /// Seconds left.
    float Duration() const { return _duration; }
    void SetDuration(float aDuration) { _duration = aDuration; }

    /// Moves the effect to aPosition and starts it; an effect already playing only moves.
    void Play(const Platform::Vector3& aPosition);
    void Stop();
    Korvane::KorPoolable* Poolable() const { return _poolable; }

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::ParticleSystem* _particles = nullptr;
    Korvane::KorPoolable* _poolable = nullptr;
    Korvane::KorEntity* _entity = nullptr;
    PoolEntityLink _link;
    bool _isStopped = false;
    bool _isPlaying = false;
    float _duration = 0;
};
} // namespace Verdalune
