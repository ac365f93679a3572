/*
 * Pairs one entity's animation and movement components, so that CharacterAnimationSystem can read
 * the walking state from Movement and pass it to the animator Animation refers to.
 */
#pragma once

#include "framework/core/KorNode.h"
#include "game/world/character/CharacterAnimation.h"
#include "game/world/character/CharacterMovement.h"

namespace Verdalune
{
/// Entities whose walking state drives an animator.
class CharacterAnimationNode : public Korvane::KorNode<>
{
public:
    CharacterAnimation* Animation = nullptr;
    CharacterMovement* Movement = nullptr;

    KOR_NODE(CharacterAnimationNode, Korvane::KorNode<>, KOR_SLOT(Animation), KOR_SLOT(Movement))
};
} // namespace Verdalune
