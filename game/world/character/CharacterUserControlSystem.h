#pragma once

#include "game/world/character/CharacterUserControlNode.h"
#include "game/world/common/NodeListSystem.h"

namespace Verdalune
{
/// Copies each active control's input into its command; an inactive control is held at rest.
class CharacterUserControlSystem : public NodeListSystem<CharacterUserControlNode>
{
protected:
    void UpdateNode(CharacterUserControlNode& aNode) override;
};
} // namespace Verdalune
