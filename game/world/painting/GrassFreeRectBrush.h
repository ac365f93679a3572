#pragma once

#include "game/world/painting/IGroundBrush.h"
#include "platform/scene/Component.h"

namespace Verdalune
{
/// Claims ground for level objects: marks its block painted without colouring it, so no grass
/// grows there and water cannot change it; with forcePaint it blocks the block (grassFree) or
/// frees it again (not grassFree).
class GrassFreeRectBrush : public Platform::Component, public IGroundBrush
{
    PLATFORM_COMPONENT(GrassFreeRectBrush, Platform::Component)

public:
    Vector2Int size{2, 2};
    bool forcePaint = false;
    bool grassFree = true;
    // The footprint preview of editors reads these two; the game does not.
    float uvToWorld = 64;
    int textureResolution = 256;

    void Paint(GroundPainter& aPainter, PaintAgent* aAgent, const Platform::Vector2& aTextCoord) override;
};
} // namespace Verdalune
