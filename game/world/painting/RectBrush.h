#pragma once

#include "game/world/painting/IGroundBrush.h"
#include "platform/scene/Component.h"

namespace Verdalune
{
/// The water's brush: a block of growing paint requests around the hit.
class RectBrush : public Platform::Component, public IGroundBrush
{
    PLATFORM_COMPONENT(RectBrush, Platform::Component)

public:
    /// Block size in texels; the upgrades set it to (n, n).
    Vector2Int size{2, 2};
    /// Share of a full texel per request, 0..1; 1 paints a texel to full at once.
    float amount = 0.2f;
    // The footprint preview of editors reads these two; the game does not.
    float uvToWorld = 64;
    int textureResolution = 256;

    /// truncate(clamp(amount, 0, 1) × 255).
    std::uint8_t AmountByte() const;
    void Paint(GroundPainter& aPainter, PaintAgent* aAgent, const Platform::Vector2& aTextCoord) override;
};
} // namespace Verdalune
