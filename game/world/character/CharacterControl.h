#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// The steering command that movement obeys, in world x and z.
class CharacterControl : public Platform::Component
{
    PLATFORM_COMPONENT(CharacterControl, Platform::Component)

public:
    /// Takes its steering from UserInput; otherwise the command is held at zero.
    bool isActive = true;
    float horizontal = 0;
    float vertical = 0;
    /// True every frame the control is active (also with zero input).
    bool isMoving = false;
};
} // namespace Verdalune
