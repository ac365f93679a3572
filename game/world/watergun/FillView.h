#pragma once

#include "game/ui/kit/UIElement.h"

namespace Platform
{
class UiSprite;
}

namespace Verdalune
{
/// A small fill bar that eases towards its value (the experience gauge over the character).
class FillView : public UIElement
{
    PLATFORM_COMPONENT(FillView, UIElement)

public:
    Platform::Ref<Platform::UiSprite> sprFill;

    /// aValue clamped to 0..1; without aIsAnimate the bar shows it at once.
    void SetValue(float aValue, bool aIsAnimate);
    float CurrentValue() const { return _currentValue; }
    float TargetValue() const { return _targetValue; }

    void Update() override;

private:
    float _currentValue = 0;
    float _targetValue = 0;
};
} // namespace Verdalune
