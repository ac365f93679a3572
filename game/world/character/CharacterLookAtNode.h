/*
 * Groups what CharacterLookAtSystem needs to turn one entity's model: Movement gives the walking
 * direction, Controller the position from which a target is sighted, and LookAt the model, target
 * and settings.
 */
#pragma once

#include "framework/core/KorNode.h"
#include "game/world/character/CharacterLookAt.h"
#include "game/world/character/CharacterMovement.h"
#include "platform/physics/CharacterController.h"

namespace Verdalune
{
/// Entities whose model turns towards where they walk.
class CharacterLookAtNode : public Korvane::KorNode<>
{
public:
    Platform::CharacterController* Controller = nullptr;
    CharacterMovement* Movement = nullptr;
    CharacterLookAt* LookAt = nullptr;

    KOR_NODE(CharacterLookAtNode, Korvane::KorNode<>, KOR_SLOT(Controller), KOR_SLOT(Movement),
             KOR_SLOT(LookAt))
};
} // namespace Verdalune
