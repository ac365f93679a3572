/*
 * Turns each steering command into a velocity and a controller move. Movement keeps just the
 * horizontal part, which the look-at and animation systems read.
 */
#include "game/world/character/CharacterMovementSystem.h"

#include "platform/time/Time.h"

namespace Verdalune
{
Platform::Vector3 CharacterMovementSystem::Direction(float aHorizontal, float aVertical)
{
    // The fixed -5 keeps the vector from being zero, so it can be normalised even without input;
    // the result then points straight down.
    return glm::normalize(Platform::Vector3(aHorizontal, -5.0f, aVertical));
}

void CharacterMovementSystem::Execute()
{
    ForEachNode([this](CharacterMovementNode& aNode) { UpdateNode(aNode); });
}

void CharacterMovementSystem::UpdateNode(CharacterMovementNode& aNode)
{
    if (!aNode.Controller->IsEnabled())
        return;
    CharacterMovement& movement = *aNode.Movement;
    const Platform::Vector3 n = Direction(aNode.Control->horizontal, aNode.Control->vertical);
    movement.horizontalVelocity = Platform::Vector3(n.x * movement.speed, 0.0f, n.z * movement.speed);
    movement.currentSpeed = glm::length(movement.horizontalVelocity);
    // The move includes the downward share left out of horizontalVelocity; a speed of 0 stops that
    // as well.
    aNode.Controller->Move(n * movement.speed * Platform::Time::DeltaTime());
}
} // namespace Verdalune
