/*
 * Animates one health bar from its stored values. SetValue records a start and a target, Update
 * moves _visualValue between them, and UpdateVisual turns _value and _visualValue into the widths
 * of the front and trailing fills. Blinking has its own timer in Update, but whether to blink is
 * decided only when a value is set, so the kind and maximum should be set before the value.
 */
#include "game/ui/healthbar/HealthBarItem.h"

#include "game/ui/kit/CurveExtension.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSprite.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::VisualItem, "VisualItem", PLATFORM_FIELD(kind), PLATFORM_FIELD(spriteName))
PLATFORM_DEFINE_TYPE(Verdalune::HealthBarItem, "HealthBarItem", PLATFORM_FIELD(offset), PLATFORM_FIELD(width),
                     PLATFORM_FIELD(background), PLATFORM_FIELD(fill), PLATFORM_FIELD(previousFill),
                     PLATFORM_FIELD(fillDuration), PLATFORM_FIELD(fillCurve),
                     PLATFORM_FIELD(activateBlinkPercent), PLATFORM_FIELD(blinkInterval),
                     PLATFORM_FIELD(defaultColor), PLATFORM_FIELD(blinkColors), PLATFORM_FIELD(visuals))

namespace Verdalune
{
Platform::Vector3 HealthBarItem::Position() const
{
    return GetTransform().LocalPosition();
}

void HealthBarItem::SetPosition(const Platform::Vector3& aPosition)
{
    GetTransform().SetLocalPosition(aPosition);
}

void HealthBarItem::SetMaxValue(float aMaxValue)
{
    _maxValue = aMaxValue;
    UpdateVisual();
}

// The limit is strict: with a maximum of 100 and activateBlinkPercent at 0.2, a player's bar
// blinks at 19 but not at 20.
bool HealthBarItem::ShouldBlink(float aValue) const
{
    // Without blink colours there is nothing to blink with.
    return _kind == HealthBarKind::Player && !blinkColors.empty() &&
           aValue / _maxValue < activateBlinkPercent;
}

void HealthBarItem::SetValueImmediately(float aValue)
{
    _value = _visualValue = aValue;
    _isBlink = ShouldBlink(aValue);
    UpdateVisual();
}

void HealthBarItem::SetValue(float aValue)
{
    _isBlink = ShouldBlink(aValue);
    // The old value has to be saved before it is overwritten, because Update interpolates from
    // _prevValue to _value.
    _prevValue = _value;
    _value = aValue;
    _time = 0;
    _isAnimate = true;
    UpdateVisual();
}

void HealthBarItem::SetKind(HealthBarKind aKind)
{
    _kind = aKind;
    for (const VisualItem& visual : visuals)
        if (visual.kind == aKind)
        {
            if (background != nullptr)
                background->color = defaultColor;
            if (fill != nullptr)
                fill->spriteName = visual.spriteName;
            break;
        }
}

// With the default sizes, half health gives 16 + 168 * 0.5 = 100 units, and an empty bar keeps the
// 16. A zero maximum counts as empty instead of dividing by zero.
float HealthBarItem::FillWidth(float aValue) const
{
    const float share = _maxValue != 0 ? aValue / _maxValue : 0.0f;
    return static_cast<float>(offset) + std::nearbyint(width * share);
}

void HealthBarItem::UpdateVisual()
{
    if (fill != nullptr)
        fill->width = FillWidth(_value);
    if (previousFill != nullptr)
        previousFill->width = FillWidth(_visualValue);
    // While blinking, the background colour belongs to the timer in Update; otherwise a redraw
    // restores the default, which also clears the last blink colour.
    if (!_isBlink && background != nullptr)
        background->color = defaultColor;
}

void HealthBarItem::Update()
{
    const float dt = Platform::Time::DeltaTime();
    if (_isAnimate)
    {
        _time += dt;
        // A duration of zero or less ends the trail on this frame instead of dividing by zero.
        const float t = fillDuration > 0 ? _time / fillDuration : 1.0f;
        _visualValue = _prevValue + (_value - _prevValue) * CurveExtension::Evaluate(fillCurve, t);
        if (_time >= fillDuration)
            _isAnimate = false;
        UpdateVisual();
    }
    if (_isBlink)
    {
        _blinkInterval += dt;
        if (_blinkInterval > blinkInterval)
        {
            // ShouldBlink refuses an empty blinkColors, which keeps this modulo from dividing by
            // zero. With three colours the index goes from 0 to 1, 2 and back to 0.
            _blinkIndex = (_blinkIndex + 1) % static_cast<int>(blinkColors.size());
            if (background != nullptr)
                background->color = blinkColors[static_cast<std::size_t>(_blinkIndex)];
            _blinkInterval = 0;
        }
    }
}
} // namespace Verdalune
