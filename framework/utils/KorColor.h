#pragma once

#include "platform/math/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane
{
/// Colours as hex text, the form the key-value store keeps them in.
class KorColor
{
public:
    /// "RRGGBB" (or "RRGGBBAA"), upper case, each channel clamped to 0..1 and rounded to 0..255.
    static std::string ToHex(const Platform::Color& aColor, bool aIncludeAlpha = false);
    /// Reads "RRGGBB" or "RRGGBBAA", with or without a leading "#", in either letter case; alpha is
    /// 1 when not given. None for any other text.
    static std::optional<Platform::Color> ToColor(std::string_view aHex);
};
} // namespace Korvane
