#pragma once

#include "game/world/character/CharacterAnimationNode.h"
#include "game/world/common/NodeListSystem.h"

namespace Verdalune
{
/// Feeds "IsMoving" (moving faster than 0.005) and "MoveSpeed" (1.5 .. 5 by the share of the full
/// walking speed) to each character's animator.
class CharacterAnimationSystem : public NodeListSystem<CharacterAnimationNode>
{
public:
    /// 1.5 + 3.5 × clamp(aCurrentSpeed / aSpeed, 0, 1); 1.5 when aSpeed is 0 (the level has ended).
    static float MoveSpeed(float aCurrentSpeed, float aSpeed);

protected:
    void UpdateNode(CharacterAnimationNode& aNode) override;
};
} // namespace Verdalune
