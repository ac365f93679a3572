/*
 * Carries the painter that GroundPainterSystem calls Draw on each frame, so the pointer must be
 * set by then.
 */
#pragma once

#include "framework/core/KorNode.h"
#include "game/world/painting/GroundPainter.h"

namespace Verdalune
{
/// The paintable grounds.
class GroundPainterNode : public Korvane::KorNode<>
{
public:
    GroundPainter* Painter = nullptr;

    KOR_NODE(GroundPainterNode, Korvane::KorNode<>, KOR_SLOT(Painter))
};
} // namespace Verdalune
