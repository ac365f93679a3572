#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/world/character/CharacterMovementNode.h"

namespace Verdalune
{
/// Walks each character with an enabled controller: (h, -5, v) normalised, times speed. The
/// downward share keeps the character pressed onto the ground and is why full deflection walks
/// at speed / sqrt(26). A disabled controller skips the node and keeps its last velocity.
class CharacterMovementSystem : public Korvane::KorNodeListSystem<CharacterMovementNode>
{
public:
    void Execute() override;

    /// The unit vector the command walks along.
    static Platform::Vector3 Direction(float aHorizontal, float aVertical);

protected:
    /// One node of Execute's walk.
    void UpdateNode(CharacterMovementNode& aNode);
};
} // namespace Verdalune
