#pragma once

#include "platform/scene/DataAsset.h"

#include <optional>
#include <string_view>

namespace Platform
{
/// The master mixer: every voice goes through it. Its one exposed parameter, "Volume", is in
/// decibels from −80 (silent) to 0 (full). Every live mixer is a master: the device's master
/// gain is the product of their gains (the game has one).
///
/// Mixers are assets, reached through const references like every asset; changing an exposed
/// parameter is run-time state on top of the loaded asset (ClearFloat goes back to it), which is
/// why the setters are const.
class AudioMixer : public DataAsset
{
    PLATFORM_DATA_ASSET(AudioMixer, DataAsset)

public:
    static constexpr float minVolume = -80;
    static constexpr float maxVolume = 0;

    /// "Volume" as loaded, in dB.
    float volume = 0;

    AudioMixer();
    AudioMixer(const AudioMixer& aOther);
    AudioMixer& operator=(const AudioMixer& aOther);
    ~AudioMixer() override;

    /// Sets an exposed parameter; "Volume" is clamped to −80..0 dB and reaches the device at once.
    /// False, with a warning naming the mixer, for another name or a non-finite value.
    bool SetFloat(std::string_view aName, float aValue) const;
    /// The parameter's current value; false (aValue untouched) for a name that is not exposed.
    bool GetFloat(std::string_view aName, float& aValue) const;
    /// Back to the loaded value.
    bool ClearFloat(std::string_view aName) const;

    /// The current "Volume", dB, within −80..0.
    float VolumeDb() const;
    /// The current "Volume" as a linear gain.
    float Gain() const { return DecibelsToGain(VolumeDb()); }
    /// 10^(dB/20) for dB in −80..0 (clamped); −80 and below is exactly 0.
    static float DecibelsToGain(float aDecibels);

private:
    bool CheckName(std::string_view aName, const char* aOperation) const;

    mutable std::optional<float> _volume; // set through SetFloat
};
} // namespace Platform
