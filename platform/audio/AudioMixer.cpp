/*
 * Keeps a volume in decibels under the single parameter name "Volume" and turns decibels into
 * linear gain. The volume field is the base value; SetFloat lays an override over it, which
 * ClearFloat removes. Mixers register with Audio by address for their whole life, and changes made
 * through these methods push the new master gain to the open device at once.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/Audio.h"
#include "platform/log/EngineLog.h"

#include <cmath>
#include <string>

PLATFORM_DEFINE_TYPE(Platform::AudioMixer, "AudioMixer", PLATFORM_FIELD(volume))

namespace Platform
{
namespace
{
constexpr std::string_view volumeName = "Volume";

std::string Describe(const AudioMixer& aMixer)
{
    return aMixer.name.empty() ? std::string("the audio mixer") : "audio mixer '" + aMixer.name + "'";
}

float ClampVolume(float aDecibels)
{
    // A non-finite volume field counts as the maximum, not as silence.
    return std::isfinite(aDecibels) ? Math::Clamp(aDecibels, AudioMixer::minVolume, AudioMixer::maxVolume)
                                    : AudioMixer::maxVolume;
}
} // namespace

AudioMixer::AudioMixer()
{
    Audio::AddMixer(*this);
}

AudioMixer::AudioMixer(const AudioMixer& aOther)
    : DataAsset(aOther), volume(aOther.volume), _volume(aOther._volume)
{
    // The copy has its own address, so it registers too and its gain multiplies into the master
    // gain beside the original's.
    Audio::AddMixer(*this);
}

// Both objects are registered already, so only the values change and the gain is pushed again.
AudioMixer& AudioMixer::operator=(const AudioMixer& aOther)
{
    DataAsset::operator=(aOther);
    volume = aOther.volume;
    _volume = aOther._volume;
    Audio::ApplyMasterGain();
    return *this;
}

AudioMixer::~AudioMixer()
{
    Audio::RemoveMixer(*this);
}

bool AudioMixer::CheckName(std::string_view aName, const char* aOperation) const
{
    if (aName == volumeName)
        return true;
    EngineLog::Warning("AudioMixer: " + std::string(aOperation) + " on " + Describe(*this) +
                       ": no exposed parameter named '" + std::string(aName) + "' (exposed: Volume)");
    return false;
}

bool AudioMixer::SetFloat(std::string_view aName, float aValue) const
{
    if (!CheckName(aName, "SetFloat"))
        return false;
    // Refused here because ClampVolume would turn NaN or infinity into full volume.
    if (!std::isfinite(aValue))
    {
        EngineLog::Warning("AudioMixer: SetFloat on " + Describe(*this) + ": refused a non-finite Volume");
        return false;
    }
    _volume = ClampVolume(aValue);
    Audio::ApplyMasterGain();
    return true;
}

bool AudioMixer::GetFloat(std::string_view aName, float& aValue) const
{
    // Unlike SetFloat and ClearFloat, an unknown name gives no warning, and aValue is left
    // untouched.
    if (aName != volumeName)
        return false;
    aValue = VolumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view aName) const
{
    if (!CheckName(aName, "ClearFloat"))
        return false;
    _volume.reset();
    Audio::ApplyMasterGain();
    return true;
}

float AudioMixer::VolumeDb() const
{
    // Clamped on reading, since the volume field can be set without passing through SetFloat.
    return ClampVolume(_volume.value_or(volume));
}

float AudioMixer::DecibelsToGain(float aDecibels)
{
    const float decibels = ClampVolume(aDecibels);
    // The lowest volume means true silence, not the small gain the formula would give. Above it, 0
    // dB gives 1 and -20 dB gives 0.1, limits permitting.
    if (decibels <= minVolume)
        return 0;
    return std::pow(10.0f, decibels / 20.0f);
}
} // namespace Platform
