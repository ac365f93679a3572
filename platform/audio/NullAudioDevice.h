#pragma once

#include "platform/audio/AudioDevice.h"

#include <unordered_map>

namespace Platform
{
/// Plays nothing, but a voice "plays" for its clip's length divided by its pitch (or forever
/// when looping), as timed by Update, so code that waits for a sound to end behaves the same.
class NullAudioDevice : public AudioDevice
{
public:
    std::string Name() const override { return "null"; }
    bool IsNull() const override { return true; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId aVoice) override;
    void Configure(VoiceId aVoice, const VoiceSettings& aSettings) override;
    bool Play(VoiceId aVoice, const AudioClip& aClip) override;
    void Stop(VoiceId aVoice) override;
    bool IsPlaying(VoiceId aVoice) const override;
    float PlaybackTime(VoiceId aVoice) const override;

    void SetListener(const Vector3&, const Quaternion&) override {}
    void SetListenerGain(float aGain) override;
    float ListenerGain() const override { return _listenerGain; }

    void ReleaseClip(const AudioClip& aClip) override;
    void Update(float aDeltaTime) override;

private:
    struct Voice
    {
        VoiceSettings settings;
        const AudioClip* clip = nullptr;
        float length = 0;
        float time = 0;
        bool playing = false;
    };

    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _nextVoice = 1;
    float _listenerGain = 1;
};
} // namespace Platform
