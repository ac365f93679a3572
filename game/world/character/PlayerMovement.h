#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// The player's body as hazards see it: its health (100 at creation), which the health bar shows.
class PlayerMovement : public Platform::Component
{
    PLATFORM_COMPONENT(PlayerMovement, Platform::Component)

public:
    static constexpr int StartHealth = 100;

    int Health = StartHealth;
};
} // namespace Verdalune
