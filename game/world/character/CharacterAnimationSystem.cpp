/*
 * Copies each character's walking state into its animator's named parameters, which
 * CharacterAnimator reads in its LateUpdate. The velocity and speed come from
 * CharacterMovementSystem, so running before it would feed the previous values.
 */
#include "game/world/character/CharacterAnimationSystem.h"

#include "game/world/character/CharacterAnimator.h"

namespace Verdalune
{
float CharacterAnimationSystem::MoveSpeed(float aCurrentSpeed, float aSpeed)
{
    // With speed 10, full input on one axis walks at about 1.96, a ratio of 0.196, and gives a
    // MoveSpeed of about 2.19.
    const float ratio = aSpeed != 0.0f ? Platform::Math::Clamp01(aCurrentSpeed / aSpeed) : 0.0f;
    return 1.5f + 3.5f * ratio;
}

void CharacterAnimationSystem::Execute()
{
    ForEachNode([this](CharacterAnimationNode& aNode) { UpdateNode(aNode); });
}

void CharacterAnimationSystem::UpdateNode(CharacterAnimationNode& aNode)
{
    CharacterAnimator* animator = aNode.Animation->targetAnimator;
    if (animator == nullptr)
        return;
    const CharacterMovement& movement = *aNode.Movement;
    animator->SetBool("IsMoving", glm::length(movement.horizontalVelocity) > 0.005f);
    animator->SetFloat("MoveSpeed", MoveSpeed(movement.currentSpeed, movement.speed));
}
} // namespace Verdalune
