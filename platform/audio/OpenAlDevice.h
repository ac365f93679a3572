#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace Platform
{
/// A sound device through OpenAL Soft: one AL source per voice, one AL buffer per clip (made on
/// the clip's first play). World positions are left-handed (+z forward) and AL's right-handed,
/// so z flips on the way in.
class OpenAlDevice : public AudioDevice
{
public:
    /// Opens the named device (empty: the system default) and makes its context current. Null
    /// with aError set naming the device and the failure when it cannot be opened.
    static std::unique_ptr<OpenAlDevice> Open(const std::string& aDeviceName, std::string& aError);
    ~OpenAlDevice() override;

    std::string Name() const override { return _name; }
    bool IsNull() const override { return false; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId aVoice) override;
    void Configure(VoiceId aVoice, const VoiceSettings& aSettings) override;
    bool Play(VoiceId aVoice, const AudioClip& aClip) override;
    void Stop(VoiceId aVoice) override;
    bool IsPlaying(VoiceId aVoice) const override;
    float PlaybackTime(VoiceId aVoice) const override;

    void SetListener(const Vector3& aPosition, const Quaternion& aRotation) override;
    void SetListenerGain(float aGain) override;
    float ListenerGain() const override { return _listenerGain; }

    void ReleaseClip(const AudioClip& aClip) override;
    void Update(float) override {}

private:
    OpenAlDevice() = default;
    /// The AL buffer holding aClip, uploaded on first use; 0 when the upload failed.
    unsigned Buffer(const AudioClip& aClip);

    void* _device = nullptr;  // ALCdevice*
    void* _context = nullptr; // ALCcontext*
    std::string _name;
    std::unordered_set<VoiceId> _sources; // a voice is its AL source name
    std::unordered_map<const AudioClip*, unsigned> _buffers;
    float _listenerGain = 1;
};
} // namespace Platform
