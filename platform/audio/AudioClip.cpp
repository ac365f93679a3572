/*
 * Turns WAV data, from a file or from memory, into interleaved 16-bit clips. LoadWav and
 * LoadWavFromMemory each wrap their source in an SDL stream and hand it to Decode, which converts
 * the samples with ReadSample and builds the clip through FromSamples. LayoutProblem is the shared
 * check on channels, rate and sample count. Assigning to or destroying a clip tells Audio to
 * forget it, so that the device does not go on using its copy of the old samples. A ".wav" loader
 * registered during static initialization serves resource paths.
 */
#include "platform/audio/AudioClip.h"

#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/log/EngineLog.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

PLATFORM_DEFINE_TYPE(Platform::AudioClip, "AudioClip")

namespace Platform
{
namespace
{
// Widening each byte before the shift matters: a high byte of 0x80 or more shifted by 24 would
// overflow a signed int.
std::uint32_t ReadLittleEndian32(const Uint8* aData)
{
    return static_cast<std::uint32_t>(aData[0]) | (static_cast<std::uint32_t>(aData[1]) << 8) |
           (static_cast<std::uint32_t>(aData[2]) << 16) | (static_cast<std::uint32_t>(aData[3]) << 24);
}

std::int16_t ReadSample(const Uint8* aData, SDL_AudioFormat aFormat)
{
    switch (aFormat)
    {
    case AUDIO_U8:
        // Unsigned 8-bit audio is silent at 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        return static_cast<std::int16_t>((aData[0] - 128) * 256);
    case AUDIO_S16LSB:
        return static_cast<std::int16_t>(aData[0] | (aData[1] << 8));
    case AUDIO_S32LSB:
        // Keeps the upper 16 bits with their sign: 0x12345678 becomes 0x1234.
        return static_cast<std::int16_t>(static_cast<std::int32_t>(ReadLittleEndian32(aData)) >> 16);
    case AUDIO_F32LSB:
    {
        const std::uint32_t bits = ReadLittleEndian32(aData);
        float value = 0;
        std::memcpy(&value, &bits, sizeof(value));
        // NaN has to be replaced first, since clamp would pass it through and converting it to an
        // integer is undefined. The clamp keeps the product in range: 1.0 gives 32767, -1.0 gives
        // -32767, and 2.0 is treated as 1.0.
        value = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
        return static_cast<std::int16_t>(value * 32767.0f);
    }
    default:
        // Decode refuses other formats before it calls this, so the branch only completes the
        // switch.
        return 0;
    }
}

// Why samples in this layout cannot be played, or empty when they can.
std::string LayoutProblem(std::size_t aSampleCount, int aChannels, int aSampleRate)
{
    // Has to come first: it rules out zero channels before the remainder below divides by that
    // number.
    if (aChannels != 1 && aChannels != 2)
        return std::to_string(aChannels) + " channels (only mono and stereo)";
    if (aSampleRate <= 0)
        return "a sample rate of " + std::to_string(aSampleRate) + " Hz";
    // Only stereo can fail here, as any count divides by 1: 5 samples in 2 channels leave half a
    // frame.
    if (aSampleCount % static_cast<std::size_t>(aChannels) != 0)
        return std::to_string(aSampleCount) + " samples, not a whole number of stereo frames";
    return {};
}

// Sounds load by resource path like every asset: "Sounds/coin" is Sounds/coin.wav.
[[maybe_unused]] const bool wavLoaderRegistered = []
{
    Assets::RegisterLoader(
        ".wav",
        [](const std::filesystem::path& aFile, const std::string& aResourcePath) -> std::shared_ptr<DataAsset>
        {
            std::string error;
            std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(aFile.string(), error);
            if (clip == nullptr)
            {
                EngineLog::Error(error);
                return nullptr;
            }
            // Replaces the file path that Decode set as the name.
            clip->name = aResourcePath;
            return clip;
        });
    return true;
}();

// Reads and closes aStream. SDL turns every WAV encoding it knows into one of the four formats
// ReadSample takes (ADPCM and the companded ones into 16 bits, 24 bits into 32).
std::unique_ptr<AudioClip> Decode(SDL_RWops* aStream, const std::string& aName, std::string& aError)
{
    // A WAV with a short data chunk is a damaged file; refuse it rather than play a cut sound.
    SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "strict", SDL_HINT_DEFAULT);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 size = 0;
    // The 1 makes SDL close aStream on success and on failure alike, so neither this function nor
    // its callers close it.
    if (SDL_LoadWAV_RW(aStream, 1, &spec, &data, &size) == nullptr)
    {
        aError = "AudioClip: '" + aName + "' is not a readable WAV file (" + SDL_GetError() + ")";
        return nullptr;
    }
    // Bytes per single sample, not per frame: a 16-bit format gives 2 for mono and stereo.
    const int bytes = SDL_AUDIO_BITSIZE(spec.format) / 8;
    const bool known = spec.format == AUDIO_U8 || spec.format == AUDIO_S16LSB ||
                       spec.format == AUDIO_S32LSB || spec.format == AUDIO_F32LSB;
    if (!known || bytes == 0)
    {
        // The buffer belongs to SDL and must be released on this early return as well.
        SDL_FreeWAV(data);
        char format[16];
        SDL_snprintf(format, sizeof(format), "0x%04x", spec.format);
        aError = "AudioClip: '" + aName + "' has a sample format that cannot be played (SDL format " +
                 format + ")";
        return nullptr;
    }
    // 8 bytes of 16-bit data make 4 samples, or 2 stereo frames; bytes short of a whole sample are
    // dropped.
    std::vector<std::int16_t> samples(size / static_cast<Uint32>(bytes));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = ReadSample(data + i * static_cast<std::size_t>(bytes), spec.format);
    SDL_FreeWAV(data);

    const std::string problem = LayoutProblem(samples.size(), spec.channels, spec.freq);
    if (!problem.empty())
    {
        aError = "AudioClip: '" + aName + "' cannot be played: " + problem;
        return nullptr;
    }
    std::string ignored; // the layout is checked above
    auto clip = AudioClip::FromSamples(std::move(samples), spec.channels, spec.freq, ignored);
    clip->name = aName;
    return clip;
}
} // namespace

AudioClip::AudioClip(const AudioClip& aOther)
    : DataAsset(aOther), _samples(aOther._samples), _channels(aOther._channels),
      _sampleRate(aOther._sampleRate)
{
}

// Self-assignment returns early, since going on would make the device drop a clip that has not
// changed.
AudioClip& AudioClip::operator=(const AudioClip& aOther)
{
    if (this == &aOther)
        return *this;
    Audio::ForgetClip(*this); // the device's copy holds the old samples
    DataAsset::operator=(aOther);
    _samples = aOther._samples;
    _channels = aOther._channels;
    _sampleRate = aOther._sampleRate;
    return *this;
}

AudioClip::~AudioClip()
{
    Audio::ForgetClip(*this);
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& aPath, std::string& aError)
{
    SDL_RWops* stream = SDL_RWFromFile(aPath.c_str(), "rb");
    if (stream == nullptr)
    {
        aError = "AudioClip: cannot open '" + aPath + "' (" + SDL_GetError() + ")";
        return nullptr;
    }
    return Decode(stream, aPath, aError);
}

std::unique_ptr<AudioClip> AudioClip::LoadWavFromMemory(const void* aData, std::size_t aSize,
                                                        const std::string& aName, std::string& aError)
{
    // SDL takes the size as an int, so anything above INT32_MAX is refused before the cast below
    // could change its value.
    if (aData == nullptr || aSize == 0 || aSize > static_cast<std::size_t>(INT32_MAX))
    {
        aError = "AudioClip: '" + aName + "' is empty or too large to be a WAV file";
        return nullptr;
    }
    // The stream reads the caller's memory in place. Decode copies the samples out and closes the
    // stream before returning, so aData need only stay valid during this call.
    SDL_RWops* stream = SDL_RWFromConstMem(aData, static_cast<int>(aSize));
    if (stream == nullptr)
    {
        aError = "AudioClip: cannot read '" + aName + "' (" + SDL_GetError() + ")";
        return nullptr;
    }
    return Decode(stream, aName, aError);
}

// Takes the samples by value, so a caller can move them in without a copy. An empty vector passes
// the layout check and gives a clip of length 0.
std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> aSamples, int aChannels,
                                                  int aSampleRate, std::string& aError)
{
    const std::string problem = LayoutProblem(aSamples.size(), aChannels, aSampleRate);
    if (!problem.empty())
    {
        aError = "AudioClip: samples made in code cannot be played: " + problem;
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->_samples = std::move(aSamples);
    clip->_channels = aChannels;
    clip->_sampleRate = aSampleRate;
    return clip;
}

float AudioClip::Length() const
{
    // Divides in double because a float cannot hold every frame count above 16777216 exactly.
    // 22050 frames at 44100 Hz give 0.5. The rate is not zero: it starts at 44100, and FromSamples
    // accepts only positive ones.
    return static_cast<float>(static_cast<double>(FrameCount()) / static_cast<double>(_sampleRate));
}
} // namespace Platform
