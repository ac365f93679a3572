#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace Platform
{
class AudioClip;

/// Plays a clip from its object. Field changes reach the device on Play and every LateUpdate;
/// a spatial source follows its transform. Disabling the component or its object stops it.
class AudioSource : public Component
{
    PLATFORM_COMPONENT(AudioSource, Component)

public:
    const AudioClip* clip = nullptr;
    /// Linear gain, 0 silent, 1 as recorded.
    float volume = 1;
    /// Playback speed; 2 plays an octave higher and in half the time.
    float pitch = 1;
    bool loop = false;
    /// Plays each time the source becomes enabled.
    bool playOnAwake = false;
    /// Heard from its world position; otherwise in the centre at full volume.
    bool spatial = false;
    float minDistance = 1;
    float maxDistance = 500;

    AudioSource() = default;
    ~AudioSource() override;

    /// Plays clip from its start (again, if it was playing). Warns and does nothing without a
    /// clip, with an empty clip, or while the source is not active and enabled.
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Seconds into the clip, 0 when stopped.
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// The device voice, made on first use and again after the device changed; noVoice when none.
    AudioDevice::VoiceId Voice();
    bool HasVoice() const;
    VoiceSettings Settings() const;
    void ReleaseVoice();

    AudioDevice::VoiceId _voice = AudioDevice::noVoice;
    std::uint64_t _generation = 0;
};
} // namespace Platform
