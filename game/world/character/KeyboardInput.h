#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// Marks an entity steered by the keyboard axes while the touch stick is not held.
class KeyboardInput : public Platform::Component
{
    PLATFORM_COMPONENT(KeyboardInput, Platform::Component)
};
} // namespace Verdalune
