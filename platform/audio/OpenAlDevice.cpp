/*
 * Maps voices to AL sources and clips to AL buffers that voices share. Open creates the device and
 * a current context, which the destructor tears down after the sources and buffers. Voice calls
 * first look the id up in _sources, so an unknown one never reaches AL; Play then finds or uploads
 * the clip's buffer, attaches it and starts the source. Errors are collected by Check after a
 * group of calls, so a warning names the group and not the exact call.
 */
#include "platform/audio/OpenAlDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLibraryLog.h"
#include "platform/log/EngineLog.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>

namespace Platform
{
namespace
{
// Clears AL's error flag; logs what failed when it was set.
bool Check(const std::string& aWhat)
{
    // AL keeps the first error until it is read, and reading resets it, so later errors of the
    // same group are not seen.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return true;
    const ALchar* text = alGetString(error);
    EngineLog::Warning("OpenAL: " + aWhat + " failed (" + (text != nullptr ? text : "unknown error") + ")");
    return false;
}

// Our world is left-handed with +z forward; AL's is right-handed with -z forward.
void ToAl(const Vector3& aValue, ALfloat* aOut)
{
    aOut[0] = aValue.x;
    aOut[1] = aValue.y;
    aOut[2] = -aValue.z;
}

std::string DescribeDevice(const std::string& aName)
{
    return aName.empty() ? "the default sound device" : "sound device '" + aName + "'";
}
} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(const std::string& aDeviceName, std::string& aError)
{
    AudioLibraryLog::Redirect();
    // A null name asks OpenAL for its default device.
    ALCdevice* device = alcOpenDevice(aDeviceName.empty() ? nullptr : aDeviceName.c_str());
    if (device == nullptr)
    {
        aError = "OpenAL could not open " + DescribeDevice(aDeviceName);
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE)
    {
        // Read while the device is still open, because the error code is kept per device.
        const ALCenum error = alcGetError(device);
        aError = "OpenAL could not create a context on " + DescribeDevice(aDeviceName) + " (error " +
                 std::to_string(error) + ")";
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> out(new OpenAlDevice());
    out->_device = device;
    out->_context = context;
    const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
    out->_name = std::string("OpenAL: ") + (specifier != nullptr ? specifier : "unnamed device");
    // Drops any error left over from start-up, so that the first Check does not report it.
    alGetError();
    return out;
}

OpenAlDevice::~OpenAlDevice()
{
    // Sources go before buffers, because AL will not delete a buffer that is still attached to a
    // source. Both need the context, which therefore goes after them.
    for (VoiceId source : _sources)
    {
        const ALuint name = source;
        alSourceStop(name);
        alDeleteSources(1, &name);
    }
    for (const auto& [clip, buffer] : _buffers)
        alDeleteBuffers(1, &buffer);
    // The context is released from use before it is destroyed, and the device can be closed only
    // once its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

AudioDevice::VoiceId OpenAlDevice::CreateVoice()
{
    // Stop and PlaybackTime do not read the error flag, so an old error could otherwise be blamed
    // on this source.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (!Check("creating a source (" + std::to_string(_sources.size()) + " in use)") || source == 0)
        return noVoice;
    // Registered before Configure, which returns early for an id that is not in _sources.
    _sources.insert(source);
    Configure(source, VoiceSettings{});
    return source;
}

void OpenAlDevice::DestroyVoice(VoiceId aVoice)
{
    if (_sources.erase(aVoice) == 0)
        return;
    const ALuint source = aVoice;
    alSourceStop(source);
    alDeleteSources(1, &source);
    Check("deleting a source");
}

void OpenAlDevice::Configure(VoiceId aVoice, const VoiceSettings& aSettings)
{
    if (_sources.count(aVoice) == 0)
        return;
    const VoiceSettings settings = aSettings.Clamped();
    const ALuint source = aVoice;
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcef(source, AL_PITCH, settings.pitch);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    ALfloat position[3] = {0, 0, 0};
    if (settings.spatial)
        ToAl(settings.position, position);
    // A non-spatial voice sits on the listener and does not fade with distance.
    alSourcei(source, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, position);
    alSourcef(source, AL_ROLLOFF_FACTOR, settings.spatial ? 1.0f : 0.0f);
    // Under AL's default distance model, a minDistance of 1 gives a source at distance 4 a factor
    // of 1 / (1 + 3) = 0.25; past maxDistance it fades no further.
    alSourcef(source, AL_REFERENCE_DISTANCE, settings.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, settings.maxDistance);
    Check("configuring a source");
}

unsigned OpenAlDevice::Buffer(const AudioClip& aClip)
{
    // The key is the clip's address, so ReleaseClip has to run before a clip goes away; a new clip
    // at the same address would otherwise play the old sound.
    const auto found = _buffers.find(&aClip);
    if (found != _buffers.end())
        return found->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::string what = "uploading clip '" + aClip.name + "'";
    if (!Check(what))
        return 0;
    const auto& samples = aClip.Samples();
    // The size is in bytes: 88200 samples of 16 bits are 176400. AL copies the data, so the buffer
    // does not depend on the clip's memory afterwards.
    alBufferData(buffer, aClip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), aClip.SampleRate());
    // A failed upload gives its buffer back and is not cached, so the next Play tries again.
    if (!Check(what))
    {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    _buffers.emplace(&aClip, buffer);
    return buffer;
}

bool OpenAlDevice::Play(VoiceId aVoice, const AudioClip& aClip)
{
    if (_sources.count(aVoice) == 0 || aClip.FrameCount() == 0)
        return false;
    const ALuint buffer = Buffer(aClip);
    if (buffer == 0)
        return false;
    const ALuint source = aVoice;
    // AL refuses a new buffer on a playing source, so it is stopped first. This also makes a
    // repeated Play start from the beginning.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(source);
    return Check("playing clip '" + aClip.name + "'");
}

void OpenAlDevice::Stop(VoiceId aVoice)
{
    if (_sources.count(aVoice) != 0)
        alSourceStop(aVoice);
}

bool OpenAlDevice::IsPlaying(VoiceId aVoice) const
{
    if (_sources.count(aVoice) == 0)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(aVoice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlDevice::PlaybackTime(VoiceId aVoice) const
{
    if (!IsPlaying(aVoice))
        return 0;
    ALfloat seconds = 0;
    alGetSourcef(aVoice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlDevice::SetListener(const Vector3& aPosition, const Quaternion& aRotation)
{
    ALfloat position[3];
    ToAl(aPosition, position);
    ALfloat orientation[6];
    // AL takes six floats, the forward vector and then the up vector. Without rotation, forward
    // (0, 0, 1) becomes (0, 0, -1), which is AL's default.
    ToAl(aRotation * Vector3(0, 0, 1), orientation);
    ToAl(aRotation * Vector3(0, 1, 0), orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    Check("placing the listener");
}

void OpenAlDevice::SetListenerGain(float aGain)
{
    _listenerGain = std::isfinite(aGain) && aGain > 0 ? aGain : 0;
    alListenerf(AL_GAIN, _listenerGain);
    Check("setting the master gain");
}

void OpenAlDevice::ReleaseClip(const AudioClip& aClip)
{
    const auto found = _buffers.find(&aClip);
    if (found == _buffers.end())
        return;
    // Copied out first, because erasing the entry invalidates the iterator.
    const ALuint buffer = found->second;
    _buffers.erase(found);
    // AL refuses to delete a buffer that a source still holds.
    for (VoiceId source : _sources)
    {
        ALint attached = 0;
        alGetSourcei(source, AL_BUFFER, &attached);
        if (static_cast<ALuint>(attached) == buffer)
        {
            // The source has to be stopped before its buffer can change; buffer 0 then detaches
            // the clip, and the voice itself stays usable.
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &buffer);
    Check("releasing clip '" + aClip.name + "'");
}
} // namespace Platform
