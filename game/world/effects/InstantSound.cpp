/*
 * Picks a clip, plays it through the AudioSource beside it and keeps the state that an outside
 * countdown works on. Awake must run first, since it finds the components and the base pitch. Both
 * play modes end in PlayAt, which sets the duration and the playing flag; Stop clears them and
 * raises the stopped flag.
 */
#include "game/world/effects/InstantSound.h"

#include "framework/core/KorEntity.h"
#include "framework/log/A.h"
#include "framework/pools/KorPoolable.h"
#include "framework/utils/KorRandom.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

PLATFORM_DEFINE_TYPE(Verdalune::InstantSound, "InstantSound", PLATFORM_FIELD(playRandom),
                     PLATFORM_FIELD(startSoundIndex), PLATFORM_FIELD(pitchRandomness), PLATFORM_FIELD(sounds))

namespace Verdalune
{
void InstantSound::Awake()
{
    _audioSource = GetComponent<Platform::AudioSource>();
    _poolable = GetComponent<Korvane::KorPoolable>();
    _entity = GetComponent<Korvane::KorEntity>();
    _link.Link(_poolable, _entity);
    // In turn mode an instance moves on once more when it goes back, so it skips a clip per use.
    if (_poolable != nullptr)
        _returned = _poolable->EventPlacedToPool.Add(
            [this]
            {
                // With four clips from index 0, Play uses clip 0 and moves to 1, the return moves
                // to 2, so the next use plays clip 2.
                if (!playRandom)
                    Advance();
            });
    // Kept apart from the source's pitch, which PlayAt overwrites, so random changes do not add up
    // over many plays.
    _basePitch = _audioSource != nullptr ? _audioSource->pitch : 1.0f;
    _soundIndex = startSoundIndex >= 0 && startSoundIndex < Count() ? startSoundIndex : 0;
}

void InstantSound::OnDestroy()
{
    _link.Unlink();
    // The handler captures this, so it must not outlive the component.
    if (_poolable != nullptr)
        _poolable->EventPlacedToPool.Remove(_returned);
}

void InstantSound::Advance()
{
    // With an empty list the index stays 0, which PlayAt rejects.
    if (++_soundIndex >= Count())
        _soundIndex = 0;
}

void InstantSound::Play(const Platform::Vector3& aPosition)
{
    GetTransform().SetPosition(aPosition);
    if (playRandom)
        PlayRandomSound();
    else
    {
        PlayAt(_soundIndex);
        Advance();
    }
}

void InstantSound::PlayRandomSound()
{
    PlayAt(Korvane::KorRandom::Range(0, Count() - 1));
}

void InstantSound::PlayAt(int aIndex)
{
    // Only Stop clears _isPlaying, so an instance must be stopped before it can play again.
    if (aIndex < 0 || _isPlaying || aIndex >= Count())
        return;
    const Platform::AudioClip* clip = sounds[static_cast<std::size_t>(aIndex)];
    if (clip == nullptr)
    {
        Korvane::A::Warning(
            Korvane::A::Format("'{0}': some sounds of its sound template are not defined.", Object().Name()),
            "[InstantSound]", this);
        return;
    }
    // Set even without an audio source, so a silent instance still has a time to count down.
    _duration = clip->Length();
    if (_audioSource != nullptr)
    {
        _audioSource->clip = clip;
        _audioSource->pitch = _basePitch + Korvane::KorRandom::Range(-pitchRandomness, pitchRandomness);
        _audioSource->Play();
    }
    _isPlaying = true;
}

void InstantSound::Stop()
{
    if (!_isPlaying)
        return;
    if (_audioSource != nullptr)
        _audioSource->Stop();
    _isPlaying = false;
    // Stays raised until SetStopped(false); playing again does not lower it.
    _isStopped = true;
    _duration = 0;
}
} // namespace Verdalune
