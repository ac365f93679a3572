#pragma once

#include "framework/core/KorNode.h"
#include "game/flow/coins/Coin.h"

namespace Verdalune
{
/// Coins out of their pool.
class CoinNode : public Korvane::KorNode<>
{
public:
    Verdalune::Coin* Coin = nullptr;

    KOR_NODE(CoinNode, Korvane::KorNode<>, KOR_SLOT(Coin))
};
} // namespace Verdalune
