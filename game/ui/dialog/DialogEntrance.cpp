/*
 * Animates a popup's entrance and exit with five tweens over a background, a panel and a title
 * bar. Bind supplies the widgets; Show and Hide first kill the tweens still held, then start new
 * ones and keep their handles for the next call. RestY and AboveY work out the bar's two positions
 * from the view's height at the time of the call, so the slide follows the current layout.
 */
#include "game/ui/dialog/DialogEntrance.h"

#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiWidget.h"

namespace Verdalune
{
namespace
{
// Serves both as a fade length and as the delay of the panel in Show, so the panel starts just as
// the background has finished dimming. Changing it moves both.
constexpr float kFade = 0.25f;
constexpr float kHideDelay = 0.1f;
constexpr float kTopDuration = 0.5f;
constexpr float kBackgroundAlpha = 0.75f;
constexpr float kPopupScale = 0.5f;
constexpr float kTopMargin = 10;
} // namespace

float DialogEntrance::RestY()
{
    if (view == nullptr || top == nullptr)
        return 0;
    view->UpdateAnchors();
    // For a view 800 high and a bar 100 high this gives 400 - 50 + 10 = 360, while AboveY gives
    // 450, so the bar travels 90 units.
    return view->height / 2 - top->height / 2 + kTopMargin;
}

float DialogEntrance::AboveY()
{
    if (view == nullptr || top == nullptr)
        return 0;
    view->UpdateAnchors();
    return view->height / 2 + top->height / 2;
}

void DialogEntrance::Bind(Platform::UiWidget* aView, Platform::UiWidget* aBackground,
                          Platform::UiWidget* aPopup, Platform::UiWidget* aTop)
{
    view = aView;
    background = aBackground;
    popup = aPopup;
    top = aTop;
}

void DialogEntrance::Layout()
{
    if (top != nullptr)
        top->Object().GetTransform().SetLocalPosition({0, RestY(), 0});
}

void DialogEntrance::Kill()
{
    for (Platform::TweenHandle* tween :
         {&_tweenBackground, &_tweenTopPosition, &_tweenTopAlpha, &_tweenPopupAlpha, &_tweenPopupScale})
        tween->Kill();
}

void DialogEntrance::Show()
{
    Kill();
    if (background != nullptr)
        _tweenBackground = UIWidgetExtension::DoAlpha(background, 0, kBackgroundAlpha, kFade)
                               ->SetEase(Platform::Ease::OutSine);
    if (popup != nullptr)
    {
        // The tween waits 0.25 s before it runs; zeroing alpha here keeps the panel invisible
        // during that wait.
        popup->alpha = 0;
        _tweenPopupAlpha =
            UIWidgetExtension::DoAlpha(popup, 0, 1, kFade)->SetDelay(kFade)->SetEase(Platform::Ease::OutSine);
        _tweenPopupScale =
            UIWidgetExtension::DoScale(popup, Platform::Vector3(kPopupScale), Platform::Vector3(1), kFade)
                ->SetDelay(kFade)
                ->SetEase(Platform::Ease::OutBack);
    }
    if (top != nullptr)
    {
        top->alpha = 0;
        _tweenTopAlpha = UIWidgetExtension::DoAlpha(top, 0, 1, kTopDuration)
                             ->SetDelay(kFade)
                             ->SetEase(Platform::Ease::OutSine);
        // The slide has no delay, unlike the bar's fade. The bar is still invisible for the first
        // 0.25 s of its movement, stops at 0.5 s and is fully opaque at 0.75 s.
        _tweenTopPosition =
            UIWidgetExtension::DoPosition(top, {0, AboveY(), 0}, {0, RestY(), 0}, kTopDuration)
                ->SetEase(Platform::Ease::OutCubic);
    }
}

void DialogEntrance::Hide(CompleteDelegate aOnHidden)
{
    Kill();
    if (background != nullptr)
        _tweenBackground = UIWidgetExtension::DoAlpha(background, 0, kFade)
                               ->SetDelay(kHideDelay)
                               ->SetEase(Platform::Ease::InSine);
    if (popup != nullptr)
    {
        _tweenPopupAlpha = UIWidgetExtension::DoAlpha(popup, 0, kFade)->SetEase(Platform::Ease::OutSine);
        _tweenPopupScale = UIWidgetExtension::DoScale(popup, Platform::Vector3(kPopupScale), kFade)
                               ->SetEase(Platform::Ease::InSine);
    }
    // With no bar there is no slide to wait for, so the callback runs inside this call, while the
    // other fades are still going. The test matters because calling an empty std::function throws.
    if (top == nullptr)
    {
        if (aOnHidden)
            aOnHidden();
        return;
    }
    _tweenTopAlpha =
        UIWidgetExtension::DoAlpha(top, 0, kFade)->SetDelay(kHideDelay)->SetEase(Platform::Ease::InSine);
    // The callback sits on this tween because it ends last, at 0.1 + 0.5 = 0.6 s; the panel is
    // done at 0.25 s and the two delayed fades at 0.35 s.
    _tweenTopPosition = UIWidgetExtension::DoPosition(top, {0, AboveY(), 0}, kTopDuration)
                            ->SetDelay(kHideDelay)
                            ->SetEase(Platform::Ease::InCubic)
                            ->OnComplete(std::move(aOnHidden));
}
} // namespace Verdalune
