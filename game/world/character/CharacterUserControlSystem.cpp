/*
 * Copies the steering direction from an entity's input into its control on each Execute, or zeroes
 * the control when it is inactive. It reads the values UserInputSystem writes, so if it runs
 * before that system it works with the previous ones.
 */
#include "game/world/character/CharacterUserControlSystem.h"

namespace Verdalune
{
void CharacterUserControlSystem::Execute()
{
    ForEachNode([this](CharacterUserControlNode& aNode) { UpdateNode(aNode); });
}

void CharacterUserControlSystem::UpdateNode(CharacterUserControlNode& aNode)
{
    CharacterControl& control = *aNode.Control;
    if (control.isActive)
    {
        control.horizontal = aNode.Input->horizontal;
        control.vertical = aNode.Input->vertical;
        // Set for an active control even when both axes are 0.
        control.isMoving = true;
    }
    else
    {
        control.isMoving = false;
        control.horizontal = 0;
        control.vertical = 0;
    }
}
} // namespace Verdalune
