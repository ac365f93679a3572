#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <string>

namespace Platform
{
class AudioClip;
class AudioMixer;

struct AudioOptions
{
    /// Skip the sound card altogether (headless runs).
    bool nullDevice = false;
    /// The OpenAL device to open; empty for the system default.
    std::string deviceName;
};

/// The process's sound output. The app opens it at start-up and closes it at shutdown; the frame
/// loop calls Update once per frame after LateUpdate. Sources, listeners and mixers reach the
/// device through here.
class Audio
{
public:
    /// Opens the sound output, closing the one open before. When no sound device can be opened
    /// (no sound card, a device name that does not exist) it warns and uses the null device.
    static AudioDevice& Open(const AudioOptions& aOptions = {});
    /// Open with nullDevice set (headless runs, tests).
    static AudioDevice& OpenNull();
    /// Closes the device; voices and device copies of clips go with it.
    static void Close();
    static bool IsOpen();
    /// The open device; the null device is opened when none is, so components work in tests and tools.
    static AudioDevice& Device();
    /// Grows with every device opened: a voice made under another generation is gone.
    static std::uint64_t Generation();

    /// Pushes the master gain and advances the device's clock by the real seconds of the frame.
    static void Update(float aUnscaledDeltaTime);
    /// Where the listener is (world pose); kept across device changes.
    static void SetListenerPose(const Vector3& aPosition, const Quaternion& aRotation);
    /// The product of the "Volume" gains of every live mixer (1 without mixers).
    static float MasterGain();

    // For AudioClip and AudioMixer: clips going away, mixers coming and going or changing.
    static void ForgetClip(const AudioClip& aClip);
    static void AddMixer(const AudioMixer& aMixer);
    static void RemoveMixer(const AudioMixer& aMixer);
    static void ApplyMasterGain();
};
} // namespace Platform
