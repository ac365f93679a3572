#pragma once

#include <string>
#include <string_view>

namespace Platform
{
/// Code points of UTF-8 text. Malformed bytes, overlong forms, surrogates and values past
/// U+10FFFF each become U+FFFD, so any byte string decodes.
std::u32string DecodeUtf8(std::string_view aText);
} // namespace Platform
