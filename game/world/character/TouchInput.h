#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// Marks an entity steered by the touch stick.
class TouchInput : public Platform::Component
{
    PLATFORM_COMPONENT(TouchInput, Platform::Component)

public:
    /// Per-axis dead zone on the raw stick value (a deflection must be strictly larger).
    float threshold = 0.05f;
};
} // namespace Verdalune
