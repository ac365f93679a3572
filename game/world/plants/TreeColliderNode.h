#pragma once

#include "framework/core/KorNode.h"
#include "game/world/plants/TreeCollider.h"

namespace Verdalune
{
/// Big trees that open with the brush-size level.
class TreeColliderNode : public Korvane::KorNode<>
{
public:
    TreeCollider* Collider = nullptr;

    KOR_NODE(TreeColliderNode, Korvane::KorNode<>, KOR_SLOT(Collider))
};
} // namespace Verdalune
