#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
class EffectSet;
class SoundSet;

/// A pickup's trigger: whatever enters it gets a "+1" coin label at its position, the pickup
/// plays its Pickup sound and effect and disappears.
class GemTrigger : public Platform::Component
{
    PLATFORM_COMPONENT(GemTrigger, Platform::Component)

public:
    /// Units above the pickup where its effect plays.
    static constexpr float EffectHeight = 1.5f;

    void Awake() override;
    void OnTriggerEnter(Platform::Collider& aOther) override;

private:
    Platform::Transform* _t = nullptr;
    SoundSet* _soundSet = nullptr;
    EffectSet* _effectSet = nullptr;
};
} // namespace Verdalune
