#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// One swaying motion: value = offset + amplitude × cos(time × speed).
struct AnimItem
{
    PLATFORM_STRUCT(AnimItem)

    float speed = 0;
    float amplitude = 0;
    float offset = 1;
};

/// A pickup that floats up and down and sways about its vertical axis. Each starts at a random
/// point of its cycle, so neighbours are out of step.
class GemRotator : public Platform::Component
{
    PLATFORM_COMPONENT(GemRotator, Platform::Component)

public:
    /// Local height, and yaw in degrees.
    AnimItem levitation;
    AnimItem rotation;

    float Time() const { return _time; }

    void Awake() override;
    void Update() override;

private:
    Platform::Transform* _t = nullptr;
    float _time = 0;
};
} // namespace Verdalune
