#pragma once

#include "game/world/common/PoolEntityLink.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Platform
{
class AudioClip;
class AudioSource;
} // namespace Platform

namespace Korvane
{
class KorEntity;
class KorPoolable;
} // namespace Korvane

namespace Verdalune
{
/// A pooled one-shot sound: one clip of its list per play, at random or in turn, with a little
/// random pitch. InstantSoundSystem counts it down and hands it back when it has finished.
class InstantSound : public Platform::Component
{
    PLATFORM_COMPONENT(InstantSound, Platform::Component)

public:
    /// A random clip per play, else the clips in turn.
    bool playRandom = true;
    /// First clip in turn mode.
    int startSoundIndex = 0;
    /// Largest pitch change either way.
    float pitchRandomness = 0;
    std::vector<const Platform::AudioClip*> sounds;

    int Count() const { return static_cast<int>(sounds.size()); }
    bool IsPlaying() const { return _isPlaying; }
    bool IsStopped() const { return _isStopped; }
    void SetStopped(bool aStopped) { _isStopped = aStopped; }
    float Duration() const { return _duration; }
    void SetDuration(float aDuration) { _duration = aDuration; }
    /// The clip that will play next in turn mode.
    int SoundIndex() const { return _soundIndex; }

    void Play(const Platform::Vector3& aPosition);
    void PlayRandomSound();
    /// Nothing for a bad index or while a clip plays; a missing clip is reported.
    void PlayAt(int aIndex);
    void Stop();
    Korvane::KorPoolable* Poolable() const { return _poolable; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Advance();

    Platform::AudioSource* _audioSource = nullptr;
    Korvane::KorPoolable* _poolable = nullptr;
    Korvane::KorEntity* _entity = nullptr;
    PoolEntityLink _link;
    Korvane::KorEventHandle _returned = 0;
    float _basePitch = 1;
    int _soundIndex = 0;
    bool _isPlaying = false;
    bool _isStopped = false;
    float _duration = 0;
};
} // namespace Verdalune
