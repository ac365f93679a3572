#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/world/painting/GroundPainterNode.h"

namespace Verdalune
{
/// Runs one pass of every ground painter per frame.
class GroundPainterSystem : public Korvane::KorNodeListSystem<GroundPainterNode>
{
public:
    void Execute() override
    {
        ForEachNode([](GroundPainterNode& aNode) { aNode.Painter->Draw(); });
    }
};
} // namespace Verdalune
