#pragma once
// Builds WAV files in memory, so tests can hand the loader any layout and any damage.

#include <cstdint>
#include <string>
#include <vector>

namespace AudioTest
{
struct WavLayout
{
    std::uint16_t formatTag = 1; // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
};

inline void Put16(std::vector<std::uint8_t>& aOut, std::uint32_t aValue)
{
    aOut.push_back(static_cast<std::uint8_t>(aValue & 0xff));
    aOut.push_back(static_cast<std::uint8_t>((aValue >> 8) & 0xff));
}

inline void Put32(std::vector<std::uint8_t>& aOut, std::uint32_t aValue)
{
    Put16(aOut, aValue & 0xffff);
    Put16(aOut, aValue >> 16);
}

/// A RIFF/WAVE file with one fmt and one data chunk. aDeclaredDataSize overrides the data chunk's
/// size field (to fake a truncated file); negative keeps the true size.
inline std::vector<std::uint8_t> MakeWav(const WavLayout& aLayout, const std::vector<std::uint8_t>& aData,
                                         long aDeclaredDataSize = -1)
{
    const std::uint32_t dataSize = aDeclaredDataSize < 0 ? static_cast<std::uint32_t>(aData.size())
                                                         : static_cast<std::uint32_t>(aDeclaredDataSize);
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(aLayout.channels * aLayout.bitsPerSample / 8);
    std::vector<std::uint8_t> out;
    const auto tag = [&out](const char* aTag) { out.insert(out.end(), aTag, aTag + 4); };
    tag("RIFF");
    Put32(out, 4 + 8 + 16 + 8 + dataSize);
    tag("WAVE");
    tag("fmt ");
    Put32(out, 16);
    Put16(out, aLayout.formatTag);
    Put16(out, aLayout.channels);
    Put32(out, aLayout.sampleRate);
    Put32(out, aLayout.sampleRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, aLayout.bitsPerSample);
    tag("data");
    Put32(out, dataSize);
    out.insert(out.end(), aData.begin(), aData.end());
    return out;
}

inline std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& aSamples)
{
    std::vector<std::uint8_t> out;
    for (std::int16_t sample : aSamples)
        Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}
} // namespace AudioTest
