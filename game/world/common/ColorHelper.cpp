/*
 * Clamps before the cast, as converting a float outside the byte's range is undefined; 1.2
 * therefore gives 255.
 */
#include "game/world/common/ColorHelper.h"

#include "platform/math/Math.h"

namespace Verdalune
{
std::uint8_t ColorHelper::FloatToByte(float aValue)
{
    return static_cast<std::uint8_t>(Platform::Math::Clamp01(aValue) * 255.0f);
}
} // namespace Verdalune
