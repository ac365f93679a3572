#pragma once

#include "framework/core/KorNode.h"
#include "game/world/plants/DeadPlant.h"
#include "game/world/plants/Plant.h"

namespace Verdalune
{
/// Plants of the level, from its start until they have finished growing and paying.
class PlantNode : public Korvane::KorNode<>
{
public:
    Verdalune::Plant* Plant = nullptr;

    KOR_NODE(PlantNode, Korvane::KorNode<>, KOR_SLOT(Plant))
};

/// Dead decorations while they sink and rise.
class DeadPlantNode : public Korvane::KorNode<>
{
public:
    Verdalune::DeadPlant* DeadPlant = nullptr;

    KOR_NODE(DeadPlantNode, Korvane::KorNode<>, KOR_SLOT(DeadPlant))
};
} // namespace Verdalune
