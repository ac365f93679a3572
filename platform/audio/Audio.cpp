/*
 * Holds the process-wide sound state: the current device, a count of devices installed, the
 * listener pose and the registered mixers. Open and Device both go through Install, which replays
 * the remembered pose and master gain on the new device. Mixers register themselves here, and the
 * product of their gains is pushed to the device when they change and again in Update. Close drops
 * only the device, so the rest carries over to the next one.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/log/EngineLog.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Platform
{
namespace
{
// The mixer pointers are not owned: a mixer must be taken out through RemoveMixer before it dies,
// or MasterGain would read a dead object.
struct State
{
    std::unique_ptr<AudioDevice> device;
    std::uint64_t generation = 0;
    Vector3 listenerPosition{0};
    Quaternion listenerRotation{1, 0, 0, 0};
    std::vector<const AudioMixer*> mixers;
};

// Deliberately never destroyed: clips and mixers held by static caches are destroyed after
// function-local statics and still call in here.
State& S()
{
    static State* state = new State();
    return *state;
}

// Raises the generation so that holders of voice ids can tell that theirs belonged to an earlier
// device.
void Install(std::unique_ptr<AudioDevice> aDevice)
{
    State& s = S();
    s.device = std::move(aDevice);
    ++s.generation;
    s.device->SetListener(s.listenerPosition, s.listenerRotation);
    s.device->SetListenerGain(Audio::MasterGain());
}
} // namespace

AudioDevice& Audio::Open(const AudioOptions& aOptions)
{
    // The old device is destroyed before the new one is opened, so the two never exist side by
    // side.
    Close();
    if (aOptions.nullDevice)
    {
        Install(std::make_unique<NullAudioDevice>());
        return *S().device;
    }
    std::string error;
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::Open(aOptions.deviceName, error);
    if (device == nullptr)
    {
        EngineLog::Warning("Audio: " + error + "; sounds are not heard (null device)");
        Install(std::make_unique<NullAudioDevice>());
    }
    else
    {
        EngineLog::Info("Audio: opened " + device->Name());
        Install(std::move(device));
    }
    return *S().device;
}

AudioDevice& Audio::OpenNull()
{
    AudioOptions options;
    options.nullDevice = true;
    return Open(options);
}

void Audio::Close()
{
    // The generation stays as it is here and rises only at the next Install.
    S().device.reset();
}

bool Audio::IsOpen()
{
    return S().device != nullptr;
}

AudioDevice& Audio::Device()
{
    if (S().device == nullptr)
        Install(std::make_unique<NullAudioDevice>());
    return *S().device;
}

std::uint64_t Audio::Generation()
{
    return S().generation;
}

void Audio::Update(float aUnscaledDeltaTime)
{
    AudioDevice& device = Device();
    // Computed anew on each call, which picks up a mixer's volume field that was changed without a
    // call to ApplyMasterGain.
    device.SetListenerGain(MasterGain());
    device.Update(aUnscaledDeltaTime);
}

void Audio::SetListenerPose(const Vector3& aPosition, const Quaternion& aRotation)
{
    State& s = S();
    s.listenerPosition = aPosition;
    s.listenerRotation = aRotation;
    if (s.device != nullptr)
        s.device->SetListener(aPosition, aRotation);
}

float Audio::MasterGain()
{
    // Gains multiply: two mixers at 0.5 give 0.25, and one at 0 silences everything.
    float gain = 1;
    for (const AudioMixer* mixer : S().mixers)
        gain *= mixer->Gain();
    return gain;
}

void Audio::ForgetClip(const AudioClip& aClip)
{
    // Tests the pointer rather than calling Device(), which would open a null device just because
    // a clip was destroyed.
    if (S().device != nullptr)
        S().device->ReleaseClip(aClip);
}

void Audio::AddMixer(const AudioMixer& aMixer)
{
    S().mixers.push_back(&aMixer);
    ApplyMasterGain();
}

void Audio::RemoveMixer(const AudioMixer& aMixer)
{
    auto& mixers = S().mixers;
    // Matches by address, so removing a mixer that is not in the list does nothing.
    mixers.erase(std::remove(mixers.begin(), mixers.end(), &aMixer), mixers.end());
    ApplyMasterGain();
}

void Audio::ApplyMasterGain()
{
    if (S().device != nullptr)
        S().device->SetListenerGain(MasterGain());
}
} // namespace Platform
