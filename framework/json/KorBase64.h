#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane
{
/// Standard Base64 (RFC 4648 alphabet, "=" padding).
class KorBase64
{
public:
    static std::string Encode(std::span<const std::uint8_t> aBytes);
    /// White space is skipped. Throws KorJSONException naming the first bad character or a
    /// length that is no whole number of groups.
    static std::vector<std::uint8_t> Decode(std::string_view aText);
};
} // namespace Korvane
