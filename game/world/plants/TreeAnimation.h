#pragma once

#include "game/world/plants/IPlantAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Verdalune
{
/// A bush or tree grows back by its crown: hidden while dormant, then scaled up over animationTime.
class TreeAnimation : public Platform::Component, public IPlantAnimation
{
    PLATFORM_COMPONENT(TreeAnimation, Platform::Component)

public:
    Platform::Ref<Platform::SceneObject> crown;
    float animationTime = 0.5f;
    bool animateGeneralScale = false;
    Platform::Vector3 fromGaneralScale{1};
    Platform::Vector3 toGeneralScale{1};
    Platform::Curve generalScaleCurve;
    Platform::Vector3 fromScale{0};
    Platform::Vector3 toScale{1};
    Platform::Curve scaleCurve;

    void Show() override;
    void Init() override;
    void Tick(float aDelta) override;
    float GetAnimationTime() override { return animationTime; }

    bool IsActive() const { return _isActive; }

private:
    float _timer = 0;
    bool _isActive = false;
};
} // namespace Verdalune
