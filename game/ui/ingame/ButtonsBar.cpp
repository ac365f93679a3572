/*
 * Turns clicks on the restart button into EventRestart and tweens the container's position and
 * alpha together. Show brings it from the kSlide offset to zero, and Hide reverses that and
 * deactivates the object when the fade completes. The _isHasHandlers flag allows one click handler
 * at a time, so Show may be called repeatedly.
 */
#include "game/ui/ingame/ButtonsBar.h"

#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/ui/UiWidget.h"

PLATFORM_DEFINE_TYPE(Verdalune::ButtonsBar, "ButtonsBar", PLATFORM_FIELD(container),
                     PLATFORM_FIELD(btnRestart))

namespace Verdalune
{
using Platform::Ease;

namespace
{
constexpr float kSlide = 60;
constexpr float kDuration = 0.25f;
} // namespace

void ButtonsBar::Show()
{
    if (!_isHasHandlers && btnRestart != nullptr)
    {
        _clickHandle = btnRestart->EventClick.Add([this] { EventRestart.Raise(); });
        _isHasHandlers = true;
    }
    SetActive(true);
    // A Hide still fading would otherwise deactivate the bar after it was shown again.
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
    if (container == nullptr)
        return;
    _tweenPosition = UIWidgetExtension::DoPosition(container, {0, kSlide, 0}, {0, 0, 0}, kDuration)
                         ->SetEase(Ease::OutSine);
    _tweenAlpha = UIWidgetExtension::DoAlpha(container, 0, 1, kDuration)->SetEase(Ease::OutSine);
}

void ButtonsBar::Hide()
{
    // The handler goes before the slide starts, so clicks on the departing button no longer raise
    // EventRestart.
    if (_isHasHandlers && btnRestart != nullptr)
        btnRestart->EventClick.Remove(_clickHandle);
    _isHasHandlers = false;
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
    if (container == nullptr)
    {
        SetActive(false);
        return;
    }
    _tweenPosition =
        UIWidgetExtension::DoPosition(container, {0, kSlide, 0}, kDuration)->SetEase(Ease::InSine);
    _tweenAlpha = UIWidgetExtension::DoAlpha(container, 0, kDuration)
                      ->SetEase(Ease::InSine)
                      ->OnComplete([this] { SetActive(false); });
}
} // namespace Verdalune
