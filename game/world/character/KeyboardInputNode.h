/*
 * Pairs an entity's input with its keyboard marker. UserInputSystem walks these nodes after the
 * touch nodes and skips those whose stick is held.
 */
#pragma once

#include "framework/core/KorNode.h"
#include "game/world/character/KeyboardInput.h"
#include "game/world/character/UserInput.h"

namespace Verdalune
{
/// The keyboard-steered entities.
class KeyboardInputNode : public Korvane::KorNode<>
{
public:
    UserInput* Input = nullptr;
    KeyboardInput* Keyboard = nullptr;

    KOR_NODE(KeyboardInputNode, Korvane::KorNode<>, KOR_SLOT(Input), KOR_SLOT(Keyboard))
};
} // namespace Verdalune
