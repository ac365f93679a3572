#include "platform/ui/Utf8.h"

namespace Platform
{
std::u32string DecodeUtf8(std::string_view aText)
{
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    out.reserve(aText.size());
    std::size_t i = 0;
    while (i < aText.size())
    {
        const auto lead = static_cast<unsigned char>(aText[i]);
        int length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80)
        {
            out.push_back(lead);
            ++i;
            continue;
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
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 1;
        bool valid = true;
        for (; taken < length; ++taken)
        {
            if (i + taken >= aText.size() || (static_cast<unsigned char>(aText[i + taken]) & 0xC0) != 0x80)
            {
                valid = false;
                break;
            }
            code = (code << 6) | (static_cast<unsigned char>(aText[i + taken]) & 0x3F);
        }
        if (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            out.push_back(kReplacement);
        else
            out.push_back(code);
        // A broken sequence resumes at the byte that broke it.
        i += valid ? static_cast<std::size_t>(length) : static_cast<std::size_t>(taken);
    }
    return out;
}
} // namespace Platform
