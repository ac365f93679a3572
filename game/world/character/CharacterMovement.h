#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// Walking state. The walking speed at full deflection is speed / sqrt(26): movement normalises
/// (h, -5, v), and the scene values of speed are tuned to that.
class CharacterMovement : public Platform::Component
{
    PLATFORM_COMPONENT(CharacterMovement, Platform::Component)

public:
    /// Walking speed factor; the upgrades set it, and a level's end sets it to 0.
    float speed = 10;
    /// The ground-plane velocity of this frame (y is always 0).
    Platform::Vector3 horizontalVelocity{0};
    /// Length of horizontalVelocity.
    float currentSpeed = 0;
};
} // namespace Verdalune
