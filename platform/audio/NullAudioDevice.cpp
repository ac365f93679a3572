/*
 * Simulates playback with a clock per voice: Play records the clip's length and zeroes the clock,
 * and Update advances it by the time step scaled by pitch until it wraps or the voice stops. Calls
 * with an unknown voice id change nothing and report false or 0.
 */
#include "platform/audio/NullAudioDevice.h"

#include "platform/audio/AudioClip.h"

#include <cmath>

namespace Platform
{
AudioDevice::VoiceId NullAudioDevice::CreateVoice()
{
    // Ids count up, so a destroyed voice's id is not handed to the next one.
    const VoiceId id = _nextVoice++;
    _voices.emplace(id, Voice{});
    return id;
}

void NullAudioDevice::DestroyVoice(VoiceId aVoice)
{
    _voices.erase(aVoice);
}

void NullAudioDevice::Configure(VoiceId aVoice, const VoiceSettings& aSettings)
{
    const auto found = _voices.find(aVoice);
    if (found != _voices.end())
        found->second.settings = aSettings.Clamped();
}

bool NullAudioDevice::Play(VoiceId aVoice, const AudioClip& aClip)
{
    const auto found = _voices.find(aVoice);
    if (found == _voices.end() || aClip.FrameCount() == 0)
        return false;
    Voice& voice = found->second;
    voice.clip = &aClip;
    // Copied so that Update can time the voice without reading the clip.
    voice.length = aClip.Length();
    voice.time = 0;
    voice.playing = true;
    return true;
}

void NullAudioDevice::Stop(VoiceId aVoice)
{
    const auto found = _voices.find(aVoice);
    if (found == _voices.end())
        return;
    found->second.playing = false;
    found->second.time = 0;
}

bool NullAudioDevice::IsPlaying(VoiceId aVoice) const
{
    const auto found = _voices.find(aVoice);
    return found != _voices.end() && found->second.playing;
}

float NullAudioDevice::PlaybackTime(VoiceId aVoice) const
{
    const auto found = _voices.find(aVoice);
    return found != _voices.end() && found->second.playing ? found->second.time : 0.0f;
}

void NullAudioDevice::SetListenerGain(float aGain)
{
    _listenerGain = std::isfinite(aGain) && aGain > 0 ? aGain : 0;
}

void NullAudioDevice::ReleaseClip(const AudioClip& aClip)
{
    // Voices holding the clip become idle and keep only their settings, so no pointer to it
    // remains.
    for (auto& [id, voice] : _voices)
        if (voice.clip == &aClip)
            voice = Voice{voice.settings};
}

void NullAudioDevice::Update(float aDeltaTime)
{
    // Zero, negative and non-finite steps leave the clocks as they were.
    if (!(aDeltaTime > 0) || !std::isfinite(aDeltaTime))
        return;
    for (auto& [id, voice] : _voices)
    {
        if (!voice.playing)
            continue;
        voice.time += aDeltaTime * voice.settings.pitch;
        if (voice.time < voice.length)
            continue;
        // The overshoot is kept: a 2 s clip at 1.9 s, stepped by 0.3 s at pitch 1, reaches 2.2 and
        // goes on from 0.2.
        if (voice.settings.loop)
            voice.time = std::fmod(voice.time, voice.length);
        else
        {
            voice.playing = false;
            voice.time = 0;
        }
    }
}
} // namespace Platform
