#pragma once

#include "platform/scene/Component.h"

namespace Platform
{
/// The ears of spatial sources; usually on the main camera. With several, the last one updated
/// in a frame wins.
class AudioListener : public Component
{
    PLATFORM_COMPONENT(AudioListener, Component)

public:
    void OnEnable() override;
    void LateUpdate() override;
};
} // namespace Platform
