/*
 * Pairs an entity's input with its control, so that CharacterUserControlSystem can read the one
 * and write the other without looking up components.
 */
#pragma once

#include "framework/core/KorNode.h"
#include "game/world/character/CharacterControl.h"
#include "game/world/character/UserInput.h"

namespace Verdalune
{
/// Entities whose control follows their input.
class CharacterUserControlNode : public Korvane::KorNode<>
{
public:
    UserInput* Input = nullptr;
    CharacterControl* Control = nullptr;

    KOR_NODE(CharacterUserControlNode, Korvane::KorNode<>, KOR_SLOT(Input), KOR_SLOT(Control))
};
} // namespace Verdalune
