#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace Platform
{
class AudioClip;

/// How one voice plays. Positions are world positions; a non-spatial voice ignores its position
/// and plays at full gain in the centre.
struct VoiceSettings
{
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;
    Vector3 position{0};
    /// Distance under which a spatial voice is not attenuated, and beyond which it gets no quieter.
    float minDistance = 1;
    float maxDistance = 500;

    /// The same brought into what a device accepts: non-finite gain and pitch become 1, gain is
    /// at least 0, pitch at least 0.01 (a voice at pitch 0 would never end), distances ordered.
    VoiceSettings Clamped() const;
};

/// The sound output behind Audio: OpenAL on a real device, or the null device that plays
/// nothing but keeps time, so headless runs behave the same. A voice plays one clip at a time.
class AudioDevice
{
public:
    using VoiceId = std::uint32_t;
    static constexpr VoiceId noVoice = 0;

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    /// What was opened, for logs ("OpenAL Soft", "null").
    virtual std::string Name() const = 0;
    virtual bool IsNull() const = 0;

    /// A new silent voice; noVoice (with a warning) when the device has none left.
    virtual VoiceId CreateVoice() = 0;
    /// Unknown ids are ignored.
    virtual void DestroyVoice(VoiceId aVoice) = 0;
    /// Applies at once, also to a playing voice. Out-of-range values are brought into range.
    virtual void Configure(VoiceId aVoice, const VoiceSettings& aSettings) = 0;
    /// Plays aClip from its start, replacing what the voice played. False when it cannot play.
    virtual bool Play(VoiceId aVoice, const AudioClip& aClip) = 0;
    virtual void Stop(VoiceId aVoice) = 0;
    virtual bool IsPlaying(VoiceId aVoice) const = 0;
    /// Seconds into the clip being played, 0 when stopped.
    virtual float PlaybackTime(VoiceId aVoice) const = 0;

    /// Where the ears are (world pose) and the master gain (linear, 0 silent).
    virtual void SetListener(const Vector3& aPosition, const Quaternion& aRotation) = 0;
    virtual void SetListenerGain(float aGain) = 0;
    virtual float ListenerGain() const = 0;

    /// The clip is going away: voices playing it stop and the device's copy is dropped.
    virtual void ReleaseClip(const AudioClip& aClip) = 0;
    /// Once per frame with the real seconds passed (the null device's playback clock).
    virtual void Update(float aDeltaTime) = 0;
};
} // namespace Platform
