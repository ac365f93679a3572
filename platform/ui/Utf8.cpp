/*
 * Decodes UTF-8 one code point at a time and yields U+FFFD for malformed input. Each call moves
 * the position by at least one byte, which is what ends the loop in DecodeUtf8().
 */
#include "platform/ui/Utf8.h"

namespace Platform
{
// aAt must be below aText.size(), as the first byte is read unchecked.
char32_t NextUtf8(std::string_view aText, std::size_t& aAt)
{
    constexpr char32_t kReplacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(aText[aAt]);
    int length = 0;
    char32_t code = 0;
    // Smallest value that needs this length. C0 80 decodes to 0, below 0x80, and is rejected as
    // overlong.
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        ++aAt;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        ++aAt;
        return kReplacement;
    }
    int taken = 1;
    bool valid = true;
    for (; taken < length; ++taken)
    {
        if (aAt + taken >= aText.size() || (static_cast<unsigned char>(aText[aAt + taken]) & 0xC0) != 0x80)
        {
            valid = false;
            break;
        }
        code = (code << 6) | (static_cast<unsigned char>(aText[aAt + taken]) & 0x3F);
    }
    // A broken sequence uses up only the bytes that fitted, so E2 41 gives U+FFFD and then 'A'.
    aAt += valid ? static_cast<std::size_t>(length) : static_cast<std::size_t>(taken);
    if (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    return code;
}

std::u32string DecodeUtf8(std::string_view aText)
{
    std::u32string out;
    // Each code point takes at least one byte, so this is enough.
    out.reserve(aText.size());
    std::size_t at = 0;
    while (at < aText.size())
        out.push_back(NextUtf8(aText, at));
    return out;
}
} // namespace Platform
