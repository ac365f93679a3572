/*
 * Hands one block of its configured size at the given texture coordinate to AddRectBlock, with the
 * fixed value 255 and its two flags; it changes no member while painting.
 */
#include "game/world/painting/GrassFreeRectBrush.h"

PLATFORM_DEFINE_TYPE(Verdalune::GrassFreeRectBrush, "GrassFreeRectBrush", PLATFORM_FIELD(size).Range(1, 1024),
                     PLATFORM_FIELD(forcePaint), PLATFORM_FIELD(grassFree),
                     PLATFORM_FIELD(uvToWorld).Above(0), PLATFORM_FIELD(textureResolution).Range(1, 4096))

namespace Verdalune
{
void GrassFreeRectBrush::Paint(GroundPainter& aPainter, PaintAgent* aAgent,
                               const Platform::Vector2& aTextCoord)
{
    AddRectBlock(aPainter, aAgent, aTextCoord, size, 255, grassFree, forcePaint);
}
} // namespace Verdalune
