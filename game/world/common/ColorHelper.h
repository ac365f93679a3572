#pragma once

#include <cstdint>

namespace Verdalune
{
/// Colour channel conversions between 0..1 floats and bytes.
class ColorHelper
{
public:
    /// Byte truncation of clamp(aValue, 0, 1) × 255 (0.2 gives 51).
    static std::uint8_t FloatToByte(float aValue);
    static float ByteToFloat(std::uint8_t aValue) { return static_cast<float>(aValue) / 255.0f; }
};
} // namespace Verdalune
