/*
 * Spreads one ground hit into a block of single-texel requests on the painter. Size (2, 2) with
 * texel step s gives offsets (-s, -s), (0, -s), (-s, 0) and (0, 0).
 */
#include "game/world/painting/IGroundBrush.h"

#include "game/world/painting/GroundPainter.h"

namespace Verdalune
{
void IGroundBrush::AddRectBlock(GroundPainter& aPainter, PaintAgent* aAgent,
                                const Platform::Vector2& aTextCoord, const Vector2Int& aSize,
                                std::uint8_t aAmount, bool aOnlyGrassFree, bool aForcePaint)
{
    if (aSize.x <= 0 || aSize.y <= 0)
        return;
    const float step = aPainter.UvPixelStep();
    const int firstColumn = -(aSize.x / 2);
    const int firstRow = -(aSize.y / 2);
    PaintData data;
    data.amount = aAmount;
    data.agent = aAgent;
    data.onlyGrassFree = aOnlyGrassFree;
    data.forcePaint = aForcePaint;
    for (int r = firstRow; r < firstRow + aSize.y; ++r)
    {
        for (int c = firstColumn; c < firstColumn + aSize.x; ++c)
        {
            // Measured from the hit rather than from the previous texel, so rounding does not
            // build up across the block.
            data.uv = Platform::Vector2(aTextCoord.x + static_cast<float>(c) * step,
                                        aTextCoord.y + static_cast<float>(r) * step);
            aPainter.Add(data);
        }
    }
}
} // namespace Verdalune
