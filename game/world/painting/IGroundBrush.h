#pragma once

#include "game/world/common/Vector2Int.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace Verdalune
{
class GroundPainter;
class PaintAgent;

/// Turns a ground hit into paint requests.
class IGroundBrush
{
public:
    virtual ~IGroundBrush() = default;
    /// Adds the brush's requests for a hit at texture coordinate aTextCoord to aPainter.
    virtual void Paint(GroundPainter& aPainter, PaintAgent* aAgent, const Platform::Vector2& aTextCoord) = 0;

protected:
    /// Lays the rectangular block both brushes share: aSize.x columns by aSize.y rows of requests one
    /// texel apart around aTextCoord (size 2 covers offsets -1 and 0, size 3 covers -1..1, size 4
    /// covers -2..1), rows ascending and columns ascending within a row. A size of 0 or less adds
    /// nothing.
    static void AddRectBlock(GroundPainter& aPainter, PaintAgent* aAgent, const Platform::Vector2& aTextCoord,
                             const Vector2Int& aSize, std::uint8_t aAmount, bool aOnlyGrassFree,
                             bool aForcePaint);
};
} // namespace Verdalune
