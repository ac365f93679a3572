/*
 * Shows a two-state switch by looking up the look of the current value in states and applying it
 * to the track, icon and knob. Both setters store the value and go through UpdateVisual, which
 * either jumps or animates. A click raises EventChange with this switch as the argument and leaves
 * _value alone, so the look changes only when a setter is called.
 */
#include "game/ui/settings/SettingsToggle.h"

#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::StateItem, "StateItem", PLATFORM_FIELD(state), PLATFORM_FIELD(togglePosition),
                     PLATFORM_FIELD(backgroundAlpha), PLATFORM_FIELD(iconSpriteName))
PLATFORM_DEFINE_TYPE(Verdalune::SettingsToggle, "SettingsToggle", PLATFORM_FIELD(sprBackground),
                     PLATFORM_FIELD(sprIcon), PLATFORM_FIELD(sprToggle), PLATFORM_FIELD(states))

namespace Verdalune
{
void SettingsToggle::Awake()
{
    UIElement::Awake();
    _trigger = GetComponent<UIButtonTrigger>();
    if (_trigger != nullptr)
        _clickHandle = _trigger->EventClick.Add([this] { EventChange.Raise(this); });
}

void SettingsToggle::OnDestroy()
{
    if (_trigger != nullptr)
        _trigger->EventClick.Remove(_clickHandle);
    _tweenBackground.Kill();
    _tweenToggle.Kill();
    UIElement::OnDestroy();
}

void SettingsToggle::SetValueImmediately(bool aValue)
{
    _value = aValue;
    UpdateVisual(false);
}

void SettingsToggle::SetValue(bool aValue)
{
    _value = aValue;
    UpdateVisual(true);
}

void SettingsToggle::UpdateVisual(bool aAnimate)
{
    const SettingsToggleState state = _value ? SettingsToggleState::On : SettingsToggleState::Off;
    // Without an entry for the state, the defaults of StateItem apply: knob at x 0 and a track
    // alpha of 0. If states holds two entries for one state, the first wins.
    StateItem look;
    look.state = state;
    for (const StateItem& item : states)
        if (item.state == state)
        {
            look = item;
            break;
        }
    // The icon has no tween, so it swaps at once even when the knob and track animate.
    if (sprIcon != nullptr)
        sprIcon->spriteName = look.iconSpriteName;
    const Platform::Vector3 knob{look.togglePosition, KnobY, 0};
    // Running tweens are stopped in both modes; otherwise one left from an earlier SetValue would
    // go on moving the knob after an immediate change.
    _tweenBackground.Kill();
    _tweenToggle.Kill();
    if (!aAnimate)
    {
        if (sprBackground != nullptr)
            sprBackground->alpha = look.backgroundAlpha;
        if (sprToggle != nullptr)
            sprToggle->Object().GetTransform().SetLocalPosition(knob);
        return;
    }
    if (sprBackground != nullptr)
        _tweenBackground = UISpriteExtension::DoAlpha(sprBackground, look.backgroundAlpha, Duration);
    if (sprToggle != nullptr)
        _tweenToggle =
            UISpriteExtension::DoPosition(sprToggle, knob, Duration)->SetEase(Platform::Ease::OutSine);
}
} // namespace Verdalune
