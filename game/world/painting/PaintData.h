#pragma once

#include "platform/math/Math.h"

#include <cstdint>

namespace Verdalune
{
class PaintAgent;

/// One paint request for one texel, copied into the ground painter's pending list.
struct PaintData
{
    /// The hit texture coordinate plus the brush offset.
    Platform::Vector2 uv{0};
    /// Linear texel index and texel column/row; filled in by GroundPainter::Add.
    int pixel = -1;
    glm::ivec2 pixelCoord{0};
    /// 255 paints the texel to full at once; any other value lets it grow by the frame's step.
    std::uint8_t amount = 0;
    /// Claim the texel as painted without colouring or announcing it (with forcePaint: block it).
    bool onlyGrassFree = false;
    /// Set the texel's state directly (blocked if onlyGrassFree, else empty), whatever it was.
    bool forcePaint = false;
    /// The agent whose shot made the request; passed on when the texel is announced. May be null.
    PaintAgent* agent = nullptr;
};
} // namespace Verdalune
