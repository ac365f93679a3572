/*
 * Converts bytes to Base64 text and back, working on groups of three bytes and four characters
 * through one 24-bit integer. Encoding pads a short final group, while decoding first drops white
 * space, then checks the length, and only then translates characters. Empty input gives empty
 * output both ways.
 */
#include "framework/json/KorBase64.h"

#include "framework/json/KorJSONException.h"

#include <utility>

namespace Korvane
{
namespace
{
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a character, or -1 for one outside the alphabet. The padding sign also
// gives -1, which is how Decode rejects it in a wrong place.
int SextetOf(char aChar)
{
    if (aChar >= 'A' && aChar <= 'Z')
        return aChar - 'A';
    if (aChar >= 'a' && aChar <= 'z')
        return aChar - 'a' + 26;
    if (aChar >= '0' && aChar <= '9')
        return aChar - '0' + 52;
    if (aChar == '+')
        return 62;
    if (aChar == '/')
        return 63;
    return -1;
}

bool IsWhite(char aChar)
{
    return aChar == ' ' || aChar == '\t' || aChar == '\r' || aChar == '\n';
}
} // namespace

std::string KorBase64::Encode(std::span<const std::uint8_t> aBytes)
{
    std::string text;
    // Rounds up to whole groups: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
    text.reserve((aBytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < aBytes.size(); i += 3)
    {
        const std::size_t left = aBytes.size() - i;
        // Missing bytes count as zero bits. The two bytes of "Hi" make 0x486900, whose sextets 18,
        // 6 and 36 give "SGk", and the absent third byte becomes "=".
        const std::uint32_t group = (static_cast<std::uint32_t>(aBytes[i]) << 16) |
                                    (left > 1 ? static_cast<std::uint32_t>(aBytes[i + 1]) << 8 : 0u) |
                                    (left > 2 ? static_cast<std::uint32_t>(aBytes[i + 2]) : 0u);
        text.push_back(Alphabet[(group >> 18) & 63]);
        text.push_back(Alphabet[(group >> 12) & 63]);
        text.push_back(left > 1 ? Alphabet[(group >> 6) & 63] : '=');
        text.push_back(left > 2 ? Alphabet[group & 63] : '=');
    }
    return text;
}

std::vector<std::uint8_t> KorBase64::Decode(std::string_view aText)
{
    // Characters without the white space, each with its position in aText for the error.
    std::vector<std::pair<char, std::size_t>> chars;
    chars.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i)
        if (!IsWhite(aText[i]))
            chars.emplace_back(aText[i], i);
    if (chars.size() % 4 != 0)
        throw KorJSONException("Base64: " + std::to_string(chars.size()) +
                               " characters are no whole number of groups of four");

    std::vector<std::uint8_t> bytes;
    bytes.reserve(chars.size() / 4 * 3);
    for (std::size_t g = 0; g < chars.size(); g += 4)
    {
        const bool last = g + 4 == chars.size();
        // Padding may only close the last group: "xx==" or "xxx=".
        const int padding = last && chars[g + 3].first == '=' ? (chars[g + 2].first == '=' ? 2 : 1) : 0;
        std::uint32_t group = 0;
        for (int k = 0; k < 4; ++k)
        {
            const auto [c, position] = chars[g + static_cast<std::size_t>(k)];
            // Only the padding places at the end of the last group are taken as zero; an "="
            // elsewhere reaches SextetOf and is reported.
            const int value = k >= 4 - padding ? 0 : SextetOf(c);
            if (value < 0)
                throw KorJSONException("Base64: unexpected character at position " +
                                       std::to_string(position));
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // The casts keep the low eight bits of each shift. For "SGk=" the group is 0x486900 with a
        // padding of 1, so 0x48 and 0x69 are stored and the third byte is left out.
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}
} // namespace Korvane
