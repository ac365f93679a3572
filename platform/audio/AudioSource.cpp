/*
 * Drives one device voice for a component: Play obtains the voice on demand, pushes the current
 * fields to it and starts the clip, and LateUpdate pushes them again while the voice is valid. The
 * voice id is paired with the device generation it was made under, and HasVoice tests that pair
 * before an existing voice is used.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/EngineLog.h"

PLATFORM_DEFINE_TYPE(Platform::AudioSource, "AudioSource", PLATFORM_FIELD(clip),
                     PLATFORM_FIELD(volume).Range(0, 1).Clamped(), PLATFORM_FIELD(pitch),
                     PLATFORM_FIELD(loop), PLATFORM_FIELD(playOnAwake), PLATFORM_FIELD(spatial),
                     PLATFORM_FIELD(minDistance), PLATFORM_FIELD(maxDistance))

namespace Platform
{
AudioSource::~AudioSource()
{
    ReleaseVoice();
}

bool AudioSource::HasVoice() const
{
    // An id from an earlier generation counts as no voice: one made under generation 3 is ignored
    // once Generation() returns 4.
    return _voice != AudioDevice::noVoice && _generation == Audio::Generation() && Audio::IsOpen();
}

AudioDevice::VoiceId AudioSource::Voice()
{
    if (!HasVoice())
    {
        _voice = Audio::Device().CreateVoice();
        // Stored even when creation gave noVoice; HasVoice still fails on the id, so the next Play
        // tries again.
        _generation = Audio::Generation();
    }
    return _voice;
}

void AudioSource::ReleaseVoice()
{
    // A stale id is dropped without a destroy call, since the same number could name another voice
    // on the current device.
    if (HasVoice())
        Audio::Device().DestroyVoice(_voice);
    _voice = AudioDevice::noVoice;
}

VoiceSettings AudioSource::Settings() const
{
    VoiceSettings settings;
    settings.gain = volume;
    settings.pitch = pitch;
    settings.loop = loop;
    settings.spatial = spatial;
    settings.position = GetTransform().Position();
    settings.minDistance = minDistance;
    settings.maxDistance = maxDistance;
    return settings;
}

void AudioSource::Play()
{
    const char* problem = nullptr;
    if (clip == nullptr)
        problem = "it has no clip";
    else if (clip->FrameCount() == 0)
        problem = "its clip is empty";
    else if (!IsActiveAndEnabled())
        problem = "it is not active and enabled";
    if (problem != nullptr)
    {
        EngineLog::Warning("AudioSource on '" + Object().Name() + "' cannot play: " + problem);
        return;
    }
    const AudioDevice::VoiceId voice = Voice();
    if (voice == AudioDevice::noVoice)
        return; // the device has warned
    AudioDevice& device = Audio::Device();
    // Configured before it starts, so the sound begins with the current gain, pitch and position
    // instead of waiting for LateUpdate.
    device.Configure(voice, Settings());
    device.Play(voice, *clip);
}

void AudioSource::Stop()
{
    if (HasVoice())
        Audio::Device().Stop(_voice);
}

bool AudioSource::IsPlaying() const
{
    return HasVoice() && Audio::Device().IsPlaying(_voice);
}

float AudioSource::Time() const
{
    return HasVoice() ? Audio::Device().PlaybackTime(_voice) : 0.0f;
}

void AudioSource::OnEnable()
{
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::LateUpdate()
{
    if (HasVoice())
        Audio::Device().Configure(_voice, Settings());
}
} // namespace Platform
