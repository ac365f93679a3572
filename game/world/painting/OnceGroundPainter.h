#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// Paints once when it starts, through the PaintAgent and brush on its object (level objects
/// claiming their footprint). The requests are worked at the next painter pass.
class OnceGroundPainter : public Platform::Component
{
    PLATFORM_COMPONENT(OnceGroundPainter, Platform::Component)

public:
    void Start() override;
};
} // namespace Verdalune
