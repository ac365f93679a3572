#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/world/character/CharacterUserControlNode.h"

namespace Verdalune
{
/// Copies each active control's input into its command; an inactive control is held at rest.
class CharacterUserControlSystem : public Korvane::KorNodeListSystem<CharacterUserControlNode>
{
public:
    void Execute() override;

protected:
    /// One node of Execute's walk.
    void UpdateNode(CharacterUserControlNode& aNode);
};
} // namespace Verdalune
