/*
 * Pairs an entity's input with its touch settings, so the dead zone can differ between entities
 * although they share one stick.
 */
#pragma once

#include "framework/core/KorNode.h"
#include "game/world/character/TouchInput.h"
#include "game/world/character/UserInput.h"

namespace Verdalune
{
/// The touch-steered entities.
class TouchInputNode : public Korvane::KorNode<>
{
public:
    UserInput* Input = nullptr;
    TouchInput* Touch = nullptr;

    KOR_NODE(TouchInputNode, Korvane::KorNode<>, KOR_SLOT(Input), KOR_SLOT(Touch))
};
} // namespace Verdalune
