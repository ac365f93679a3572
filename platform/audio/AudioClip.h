#pragma once

#include "platform/scene/DataAsset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
/// A sound in memory: 16-bit samples, mono or stereo (interleaved), at its own sample rate.
/// Loaded from WAV files, also as assets by resource path (Assets::Load<AudioClip>("Sounds/coin")
/// reads Sounds/coin.wav). The open audio device keeps its own copy, made on first play and
/// dropped when the clip goes away.
class AudioClip : public DataAsset
{
    PLATFORM_DATA_ASSET(AudioClip, DataAsset)

public:
    AudioClip() = default;
    /// Copies the samples; the copy gets its own device copy when played.
    AudioClip(const AudioClip& aOther);
    AudioClip& operator=(const AudioClip& aOther);
    ~AudioClip() override;

    /// Reads a WAV file (PCM of 8, 16 or 32 bits, float or ADPCM; mono or stereo). On failure
    /// returns null and sets aError to a message naming the file and what is wrong with it.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& aPath, std::string& aError);
    /// The same from bytes in memory; aName stands for the file in messages and becomes the name.
    static std::unique_ptr<AudioClip> LoadWavFromMemory(const void* aData, std::size_t aSize,
                                                        const std::string& aName, std::string& aError);
    /// A clip from samples made in code (tests, tools). Null with aError set when aChannels is
    /// not 1 or 2, aSampleRate is not positive or the sample count is not a whole number of frames.
    static std::unique_ptr<AudioClip> FromSamples(std::vector<std::int16_t> aSamples, int aChannels,
                                                  int aSampleRate, std::string& aError);

    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    /// Samples per channel.
    std::size_t FrameCount() const
    {
        return _channels > 0 ? _samples.size() / static_cast<std::size_t>(_channels) : 0;
    }
    /// Seconds at pitch 1.
    float Length() const;
    /// Interleaved by channel.
    const std::vector<std::int16_t>& Samples() const { return _samples; }

private:
    std::vector<std::int16_t> _samples;
    int _channels = 1;
    int _sampleRate = 44100;
};
} // namespace Platform
