#pragma once

#include <cstdint>

namespace Korvane
{
/// The first byte of every item in the binary form.
enum class KorJSONBinaryTag : std::uint8_t
{
    Array = 1,
    Object = 2,
    Value = 3,
    IntValue = 4,
    DoubleValue = 5,
    BoolValue = 6,
    FloatValue = 7
};
} // namespace Korvane
