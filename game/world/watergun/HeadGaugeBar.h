#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
class HeadGauge;

/// On the bar a HeadGauge builds under the UI root: the two know each other, and whichever goes
/// first tells the other, so neither keeps a pointer to a destroyed object.
class HeadGaugeBar : public Platform::Component
{
    PLATFORM_COMPONENT(HeadGaugeBar, Platform::Component)

public:
    Platform::Ref<HeadGauge> owner;

    void OnDestroy() override;
};
} // namespace Verdalune
