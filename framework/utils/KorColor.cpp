/*
 * Converts colours to hex text and back, two digits per channel in the order red, green, blue and
 * optional alpha; text that does not fit this form gives an empty result.
 */
#include "framework/utils/KorColor.h"

#include <cmath>

namespace Korvane
{
namespace
{
int ToByte(float aChannel)
{
    // Written so that NaN fails the first test and reads as 0.
    const float clamped = !(aChannel > 0) ? 0 : (aChannel > 1 ? 1 : aChannel);
    // A channel of 0.5 becomes 127.5, which the default rounding mode takes to the even 128,
    // written as 80.
    return static_cast<int>(std::nearbyint(clamped * 255.0f));
}

int HexDigit(char aDigit)
{
    if (aDigit >= '0' && aDigit <= '9')
        return aDigit - '0';
    if (aDigit >= 'a' && aDigit <= 'f')
        return aDigit - 'a' + 10;
    if (aDigit >= 'A' && aDigit <= 'F')
        return aDigit - 'A' + 10;
    return -1;
}
} // namespace

std::string KorColor::ToHex(const Platform::Color& aColor, bool aIncludeAlpha)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    auto append = [&hex](float aChannel)
    {
        const int value = ToByte(aChannel);
        hex.push_back(digits[value >> 4]);
        hex.push_back(digits[value & 15]);
    };
    append(aColor.r);
    append(aColor.g);
    append(aColor.b);
    if (aIncludeAlpha)
        append(aColor.a);
    return hex;
}

std::optional<Platform::Color> KorColor::ToColor(std::string_view aHex)
{
    if (!aHex.empty() && aHex.front() == '#')
        aHex.remove_prefix(1);
    // An even length here means the loop below finds two digits for each channel it reads.
    if (aHex.size() != 6 && aHex.size() != 8)
        return std::nullopt;
    // Alpha starts at 1 and is overwritten only when eight digits are given.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < aHex.size() / 2; ++i)
    {
        const int high = HexDigit(aHex[2 * i]);
        const int low = HexDigit(aHex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Platform::Color(channels[0], channels[1], channels[2], channels[3]);
}
} // namespace Korvane
