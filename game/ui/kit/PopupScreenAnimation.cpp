/*
 * Runs the entrance and exit of popup screens as five overlapping tweens, one handle per property,
 * so that a new move can stop the old one whole. Show gives each tween a start value, whereas Hide
 * gives only end values and so leaves from wherever the widgets are. FadeButton is separate: it
 * keeps its tween in the caller's handle.
 */
#include "game/ui/kit/PopupScreenAnimation.h"

#include "game/ui/kit/ScreenEdges.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/ui/UiWidget.h"

namespace Verdalune
{
using Platform::Ease;
using Platform::Vector3;

void PopupScreenAnimation::Kill()
{
    for (Platform::TweenHandle* tween :
         {&_tweenBgAlpha, &_tweenTopPosition, &_tweenTopAlpha, &_tweenPopupAlpha, &_tweenPopupScale})
        tween->Kill();
}

void PopupScreenAnimation::Show(Platform::UiWidget* aView, Platform::UiWidget* aBackground,
                                Platform::UiWidget* aPopup, Platform::UiWidget* aTop, float aDim)
{
    Kill();
    // The background takes 0 to 0.25 s, the top's slide 0 to 0.5 s, its fade 0.25 to 0.75 s, and
    // the popup 0.5 to 0.75 s.
    _tweenBgAlpha = UIWidgetExtension::DoAlpha(aBackground, 0, aDim, 0.25f)->SetEase(Ease::OutSine);
    _tweenPopupAlpha =
        UIWidgetExtension::DoAlpha(aPopup, 0, 1, 0.25f)->SetDelay(0.5f)->SetEase(Ease::OutSine);
    // OutBack carries the scale a little past 1 before it settles, which gives the pop.
    _tweenPopupScale = UIWidgetExtension::DoScale(aPopup, Vector3(0.5f), Vector3(1), 0.25f)
                           ->SetDelay(0.5f)
                           ->SetEase(Ease::OutBack);
    _tweenTopAlpha = UIWidgetExtension::DoAlpha(aTop, 0, 1, 0.5f)->SetDelay(0.25f)->SetEase(Ease::OutSine);
    // Both ends are measured from the view and the top container when the call is made; x and z
    // are set to 0.
    _tweenTopPosition = UIWidgetExtension::DoPosition(aTop, {0, ScreenEdges::OutsideTop(aView, aTop), 0},
                                                      {0, ScreenEdges::InsideTop(aView, aTop), 0}, 0.5f)
                            ->SetEase(Ease::OutCubic);
}

void PopupScreenAnimation::Hide(Platform::UiWidget* aView, Platform::UiWidget* aBackground,
                                Platform::UiWidget* aPopup, Platform::UiWidget* aTop,
                                std::function<void()> aHidden)
{
    Kill();
    _tweenBgAlpha = UIWidgetExtension::DoAlpha(aBackground, 0, 0.25f)->SetDelay(0.25f)->SetEase(Ease::InSine);
    _tweenPopupAlpha = UIWidgetExtension::DoAlpha(aPopup, 0, 0.25f)->SetEase(Ease::OutSine);
    _tweenPopupScale = UIWidgetExtension::DoScale(aPopup, Vector3(0.5f), 0.25f)->SetEase(Ease::InSine);
    _tweenTopAlpha = UIWidgetExtension::DoAlpha(aTop, 0, 0.25f)->SetDelay(0.25f)->SetEase(Ease::InSine);
    // This tween ends last, at 0.25 + 0.5 = 0.75 s, against 0.5 s for the background and the top's
    // fade and 0.25 s for the popup. That is why aHidden hangs on this one.
    _tweenTopPosition =
        UIWidgetExtension::DoPosition(aTop, {0, ScreenEdges::OutsideTop(aView, aTop), 0}, 0.5f)
            ->SetDelay(0.25f)
            ->SetEase(Ease::InCubic)
            ->OnComplete(std::move(aHidden));
}

void PopupScreenAnimation::FadeButton(UIButtonTrigger* aButton, Platform::TweenHandle& aTween, bool aVisible)
{
    // Works only if the caller passes the same handle for the same button each time; otherwise an
    // earlier fade keeps running against the new one.
    aTween.Kill();
    if (aVisible)
    {
        aButton->SetActive(true);
        aTween = UIButtonTriggerExtension::DoAlpha(aButton, 0, 1, 0.25f)->SetEase(Ease::OutSine);
        return;
    }
    // The button stays active until the fade is over, then its completion switches it off.
    aTween = UIButtonTriggerExtension::DoAlpha(aButton, 0, 0.25f)
                 ->SetEase(Ease::InSine)
                 ->OnComplete([aButton] { aButton->SetActive(false); });
}
} // namespace Verdalune
