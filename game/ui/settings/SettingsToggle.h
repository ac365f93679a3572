#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Platform
{
class UiSprite;
}

namespace Verdalune
{
class UIButtonTrigger;

enum class SettingsToggleState
{
    On = 0,
    Off = 1
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::SettingsToggleState, "State", {"On", 0}, {"Off", 1})

namespace Verdalune
{
/// The look of one state of a switch.
struct StateItem
{
    PLATFORM_STRUCT(StateItem)

    SettingsToggleState state = SettingsToggleState::On;
    /// The knob's local x.
    float togglePosition = 0;
    float backgroundAlpha = 0;
    std::string iconSpriteName;
};

/// A two-state switch: track, icon and knob. A click only raises EventChange; whoever listens
/// decides and calls SetValue.
class SettingsToggle : public UIElement
{
    PLATFORM_COMPONENT(SettingsToggle, UIElement)

    using SettingsToggleDelegate = Korvane::KorEvent<SettingsToggle*>;

    static constexpr float Duration = 0.25f;
    /// The knob's local y in both states.
    static constexpr float KnobY = -2;

    SettingsToggleDelegate EventChange;

    Platform::Ref<Platform::UiSprite> sprBackground;
    Platform::Ref<Platform::UiSprite> sprIcon;
    Platform::Ref<Platform::UiSprite> sprToggle;
    std::vector<StateItem> states;

    bool Value() const { return _value; }
    /// Sets the value and its look at once.
    void SetValueImmediately(bool aValue);
    /// Sets the value and animates to its look.
    void SetValue(bool aValue);

    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateVisual(bool aAnimate);

    UIButtonTrigger* _trigger = nullptr;
    Korvane::KorEventHandle _clickHandle = 0;
    bool _value = false;
    Platform::TweenHandle _tweenBackground;
    Platform::TweenHandle _tweenToggle;
};
} // namespace Verdalune
