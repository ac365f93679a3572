#pragma once

#include "game/world/GroundPainterNode.h"
#include "game/world/NodeListSystem.h"

namespace Verdalune
{
/// Runs one pass of every ground painter per frame.
class GroundPainterSystem : public NodeListSystem<GroundPainterNode>
{
protected:
    void UpdateNode(GroundPainterNode& aNode) override { aNode.Painter->Draw(); }
};
} // namespace Verdalune
