#pragma once

#include "framework/core/KorNode.h"
#include "game/flow/progress/Location.h"

namespace Verdalune
{
/// The level's location (one per level scene).
class LocationNode : public Korvane::KorNode<>
{
public:
    Verdalune::Location* Location = nullptr;

    KOR_NODE(LocationNode, Korvane::KorNode<>, KOR_SLOT(Location))
};
} // namespace Verdalune
