/*
 * Lays a block of plain growing requests, neither claimed nor forced, at the brush's current size
 * and strength.
 */
#include "game/world/painting/RectBrush.h"

#include "game/world/common/ColorHelper.h"

PLATFORM_DEFINE_TYPE(Verdalune::RectBrush, "RectBrush", PLATFORM_FIELD(size).Range(1, 1024),
                     PLATFORM_FIELD(amount).Range(0, 1).Clamped(), PLATFORM_FIELD(uvToWorld).Above(0),
                     PLATFORM_FIELD(textureResolution).Range(1, 4096))

namespace Verdalune
{
// An amount of 0.5 gives 127.5, cut to 127; amounts below 1/255 give 0.
std::uint8_t RectBrush::AmountByte() const
{
    return ColorHelper::FloatToByte(amount);
}

void RectBrush::Paint(GroundPainter& aPainter, PaintAgent* aAgent, const Platform::Vector2& aTextCoord)
{
    AddRectBlock(aPainter, aAgent, aTextCoord, size, AmountByte(), false, false);
}
} // namespace Verdalune
