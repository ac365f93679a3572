#pragma once

#include "game/world/common/NodeListSystem.h"
#include "game/world/painting/GroundPainterNode.h"

namespace Verdalune
{
/// Runs one pass of every ground painter per frame.
class GroundPainterSystem : public NodeListSystem<GroundPainterNode>
{
protected:
    void UpdateNode(GroundPainterNode& aNode) override { aNode.Painter->Draw(); }
};
} // namespace Verdalune
