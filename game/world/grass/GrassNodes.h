#pragma once

#include "framework/core/KorNode.h"
#include "game/world/grass/GrassField.h"
#include "game/world/grass/GrassPainter.h"

namespace Verdalune
{
/// Grass fields while their blades rise.
class GrassFieldNode : public Korvane::KorNode<>
{
public:
    GrassField* Field = nullptr;

    KOR_NODE(GrassFieldNode, Korvane::KorNode<>, KOR_SLOT(Field))
};

/// Grounds that grow grass.
class GrassPainterNode : public Korvane::KorNode<>
{
public:
    Verdalune::GrassPainter* GrassPainter = nullptr;

    KOR_NODE(GrassPainterNode, Korvane::KorNode<>, KOR_SLOT(GrassPainter))
};
} // namespace Verdalune
