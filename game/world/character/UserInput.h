#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// The entity's steering input of this frame: the device's raw axes and the camera-relative
/// world direction (x and z) after the dead zone.
class UserInput : public Platform::Component
{
    PLATFORM_COMPONENT(UserInput, Platform::Component)

public:
    float rawHorizontal = 0;
    float rawVertical = 0;
    float horizontal = 0;
    float vertical = 0;
    float absoluteHorizontal = 0;
    float absoluteVertical = 0;
    /// The touch stick is held this frame.
    bool isTouching = false;
};
} // namespace Verdalune
