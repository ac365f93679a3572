/*
 * Runs a pooled particle effect: Play places and starts it for the particle system's duration, and
 * Stop marks it as stopped, the state in which CountDownAndReturn sends an instance back to its
 * pool. Awake links the entity to the pool's events, and OnDestroy undoes that.
 */
#include "game/world/effects/InstantEffect.h"

#include "framework/core/KorEntity.h"
#include "framework/pools/KorPoolable.h"
#include "platform/render/ParticleSystem.h"

PLATFORM_DEFINE_TYPE(Verdalune::InstantEffect, "InstantEffect")

namespace Verdalune
{
void InstantEffect::Awake()
{
    _particles = GetComponent<Platform::ParticleSystem>();
    _poolable = GetComponent<Korvane::KorPoolable>();
    _entity = GetComponent<Korvane::KorEntity>();
    _link.Link(_poolable, _entity);
}

void InstantEffect::OnDestroy()
{
    _link.Unlink();
}

void InstantEffect::Play(const Platform::Vector3& aPosition)
{
    GetTransform().SetPosition(aPosition);
    // A Play during a run only moves the effect; the remaining duration is not renewed.
    if (_isPlaying)
        return;
    // Without particles the duration is 0, so a count-down ends at its first step.
    _duration = _particles != nullptr ? _particles->duration : 0.0f;
    if (_particles != nullptr)
        _particles->Play();
    _isStopped = false;
    _isPlaying = true;
}

void InstantEffect::Stop()
{
    if (!_isPlaying)
        return;
    if (_particles != nullptr)
        _particles->Stop();
    _duration = 0;
    // Kept apart from _isPlaying, as an instance back in its pool is neither playing nor stopped.
    _isStopped = true;
    _isPlaying = false;
}
} // namespace Verdalune
