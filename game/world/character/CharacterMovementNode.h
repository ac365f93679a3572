/*
 * Groups what CharacterMovementSystem needs to walk one entity: it reads the command from Control,
 * stores the resulting velocity and speed in Movement, and moves the body through Controller.
 */
#pragma once

#include "framework/core/KorNode.h"
#include "game/world/character/CharacterControl.h"
#include "game/world/character/CharacterMovement.h"
#include "platform/physics/CharacterController.h"

namespace Verdalune
{
/// Walking entities and the character controller that moves them.
class CharacterMovementNode : public Korvane::KorNode<>
{
public:
    CharacterMovement* Movement = nullptr;
    CharacterControl* Control = nullptr;
    Platform::CharacterController* Controller = nullptr;

    KOR_NODE(CharacterMovementNode, Korvane::KorNode<>, KOR_SLOT(Movement), KOR_SLOT(Control),
             KOR_SLOT(Controller))
};
} // namespace Verdalune
