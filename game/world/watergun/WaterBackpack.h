#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// The water tank: full when the level starts, and only the gun takes from it.
class WaterBackpack : public Platform::Component
{
    PLATFORM_COMPONENT(WaterBackpack, Platform::Component)

public:
    float maxCapacity = 10;
    float currentCapacity = 0;

    void Start() override { currentCapacity = maxCapacity; }
};
} // namespace Verdalune
