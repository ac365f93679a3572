#include "game/world/painting/RectBrush.h"

#include "game/world/common/ColorHelper.h"

PLATFORM_DEFINE_TYPE(Verdalune::RectBrush, "RectBrush", PLATFORM_FIELD(size), PLATFORM_FIELD(amount),
                     PLATFORM_FIELD(uvToWorld), PLATFORM_FIELD(textureResolution))

namespace Verdalune
{
std::uint8_t RectBrush::AmountByte() const
{
    return ColorHelper::FloatToByte(amount);
}

void RectBrush::Paint(GroundPainter& aPainter, PaintAgent* aAgent, const Platform::Vector2& aTextCoord)
{
    AddRectBlock(aPainter, aAgent, aTextCoord, size, AmountByte(), false, false);
}
} // namespace Verdalune
