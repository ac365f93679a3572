/*
 * Counts a displayed number towards a target and slides the counter in and out. SetValue only
 * stores the target and sets a flag; Update then moves _displayValue each frame, and Redraw writes
 * the rounded result to the label. _shownValue starts at -1 so that a first value of 0 is still
 * written.
 */
#include "game/ui/ingame/CashBar.h"

#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/time/Time.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"

#include <cmath>
#include <string>

PLATFORM_DEFINE_TYPE(Verdalune::CashBar, "CashBar", PLATFORM_FIELD(container), PLATFORM_FIELD(label),
                     PLATFORM_FIELD(animateSpeed))

namespace Verdalune
{
using Platform::Ease;

namespace
{
constexpr float kSlide = 60;
constexpr float kDuration = 0.25f;
} // namespace

void CashBar::SetValue(float aValue)
{
    if (std::fabs(_currentValue - aValue) <= 0.00001f)
        return;
    _currentValue = aValue;
    _isAnimate = true;
}

void CashBar::SetValueImmediately(int aValue)
{
    _currentValue = _displayValue = static_cast<float>(aValue);
    _isAnimate = false;
    Redraw();
}

void CashBar::Update()
{
    if (!_isAnimate)
        return;
    // Each step covers a share of what is left, so the count slows as it nears the target. From 0
    // to 100 at speed 8 with 0.02 s frames, the first step adds 16 and the second 13.44.
    _displayValue += (_currentValue - _displayValue) * animateSpeed * Platform::Time::DeltaTime();
    // Shrinking steps might never land exactly on the target, so the last half unit is snapped and
    // the animation ends.
    if (std::fabs(_displayValue - _currentValue) <= 0.5f)
    {
        _isAnimate = false;
        _displayValue = _currentValue;
    }
    Redraw();
}

void CashBar::Redraw()
{
    const int shown = static_cast<int>(std::nearbyint(_displayValue));
    // The text changes only with the number, so a counter at rest writes no new string.
    if (label == nullptr || shown == _shownValue)
        return;
    _shownValue = shown;
    label->text = std::to_string(shown);
}

void CashBar::Show(bool aVisible)
{
    // Activated before the tweens start; when hiding, the object stays active until the fade
    // completes.
    if (aVisible)
        SetActive(true);
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
    if (container == nullptr)
    {
        if (!aVisible)
            SetActive(false);
        return;
    }
    if (aVisible)
    {
        _tweenPosition = UIWidgetExtension::DoPosition(container, {0, kSlide, 0}, {0, 0, 0}, kDuration)
                             ->SetEase(Ease::OutSine);
        _tweenAlpha = UIWidgetExtension::DoAlpha(container, 0, 1, kDuration)->SetEase(Ease::OutSine);
        return;
    }
    _tweenPosition =
        UIWidgetExtension::DoPosition(container, {0, kSlide, 0}, kDuration)->SetEase(Ease::InSine);
    _tweenAlpha = UIWidgetExtension::DoAlpha(container, 0, kDuration)
                      ->SetEase(Ease::InSine)
                      ->OnComplete([this] { SetActive(false); });
}
} // namespace Verdalune
