#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/world/character/CharacterAnimationNode.h"

namespace Verdalune
{
/// Feeds "IsMoving" (moving faster than 0.005) and "MoveSpeed" (1.5 .. 5 by the share of the full
/// walking speed) to each character's animator.
class CharacterAnimationSystem : public Korvane::KorNodeListSystem<CharacterAnimationNode>
{
public:
    void Execute() override;

    /// 1.5 + 3.5 × clamp(aCurrentSpeed / aSpeed, 0, 1); 1.5 when aSpeed is 0 (the level has ended).
    static float MoveSpeed(float aCurrentSpeed, float aSpeed);

protected:
    /// One node of Execute's walk.
    void UpdateNode(CharacterAnimationNode& aNode);
};
} // namespace Verdalune
