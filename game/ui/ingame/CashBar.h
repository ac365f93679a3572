#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiLabel;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
/// The HUD's coin counter: counts smoothly towards the value it is given and slides in from above.
class CashBar : public UIElement
{
    PLATFORM_COMPONENT(CashBar, UIElement)

public:
    Platform::Ref<Platform::UiWidget> container;
    Platform::Ref<Platform::UiLabel> label;
    /// Share of the remaining difference the shown value moves per second.
    float animateSpeed = 8;

    /// The target value.
    float Value() const { return _currentValue; }
    /// Counts towards aValue; a value within 0.00001 of the target changes nothing.
    void SetValue(float aValue);
    /// Shows aValue at once.
    void SetValueImmediately(int aValue);
    float DisplayValue() const { return _displayValue; }
    /// true: slides in and fades in; false: out, then inactive.
    void Show(bool aVisible);

    void Update() override;

private:
    void Redraw();

    float _currentValue = 0;
    float _displayValue = 0;
    bool _isAnimate = false;
    int _shownValue = -1;
    Platform::TweenHandle _tweenPosition;
    Platform::TweenHandle _tweenAlpha;
};
} // namespace Verdalune
