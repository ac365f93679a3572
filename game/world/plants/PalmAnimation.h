#pragma once

#include "game/world/plants/IPlantAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Verdalune
{
/// An acacia grows back in two phases: the dead trunk sinks while the living one rises, then the
/// crown grows.
class PalmAnimation : public Platform::Component, public IPlantAnimation
{
    PLATFORM_COMPONENT(PalmAnimation, Platform::Component)

public:
    /// How far below its start the dead trunk sinks.
    static constexpr float HiddenDeadTreeY = -8;

    Platform::Ref<Platform::SceneObject> crown;
    Platform::Ref<Platform::SceneObject> deadTree;
    Platform::Ref<Platform::SceneObject> tree;
    float showTreeTime = 0.5f;
    float showCrownTime = 0.5f;
    bool animateGeneralScale = false;
    Platform::Vector3 fromGaneralScale{1};
    Platform::Vector3 toGeneralScale{1};
    Platform::Curve generalScaleCurve;
    Platform::Vector3 fromScale{0};
    Platform::Vector3 toScale{1};
    Platform::Curve scaleCurve;
    Platform::Vector3 fromLocalPosition{0};
    Platform::Vector3 toLocalPosition{0};
    Platform::Curve showTreeCurve;

    void Show() override;
    void Init() override;
    void Tick(float aDelta) override;
    float GetAnimationTime() override { return showCrownTime + showTreeTime; }

    bool IsActive() const { return _isActive; }
    /// In the crown phase (the trunk phase is over).
    bool IsGrowingCrown() const { return _phase == Phase::Crown; }

private:
    enum class Phase
    {
        Trunk,
        Crown
    };
    void TickTrunk();
    void TickCrown();

    float _timer = 0;
    bool _isActive = false;
    Phase _phase = Phase::Trunk;
    Platform::Vector3 _hideDeadTreePos{0};
    Platform::Vector3 _startDeadTreePos{0};
};
} // namespace Verdalune
