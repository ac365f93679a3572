#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform
{
/// The code point that starts at byte aAt of UTF-8 text; aAt moves past it. Malformed bytes,
/// overlong forms, surrogates and values past U+10FFFF each become U+FFFD (a broken sequence
/// resumes at the byte that broke it), so any byte string decodes. aAt must be inside aText.
char32_t NextUtf8(std::string_view aText, std::size_t& aAt);
/// Every code point of UTF-8 text, as NextUtf8 reads them.
std::u32string DecodeUtf8(std::string_view aText);
} // namespace Platform
