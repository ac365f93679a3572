#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace Platform
{
class UiWidget;
}

namespace Verdalune
{
class UIButtonTrigger;

/// How the popup screens (the debriefing, the game-over screen) come and go: the background dims
/// in, the top container slides down from above and fades in, and the popup pops in half a
/// second later; leaving, everything fades and the top slides back up. Each new move kills the
/// running tween of the same property first.
class PopupScreenAnimation
{
public:
    /// aDim is the background's alpha once shown.
    void Show(Platform::UiWidget* aView, Platform::UiWidget* aBackground, Platform::UiWidget* aPopup,
              Platform::UiWidget* aTop, float aDim);
    /// aHidden runs when the last tween has ended.
    void Hide(Platform::UiWidget* aView, Platform::UiWidget* aBackground, Platform::UiWidget* aPopup,
              Platform::UiWidget* aTop, std::function<void()> aHidden);

    /// Activates the button and fades it in, or fades it out and then deactivates it.
    static void FadeButton(UIButtonTrigger* aButton, Platform::TweenHandle& aTween, bool aVisible);

private:
    void Kill();

    Platform::TweenHandle _tweenBgAlpha;
    Platform::TweenHandle _tweenTopPosition;
    Platform::TweenHandle _tweenTopAlpha;
    Platform::TweenHandle _tweenPopupAlpha;
    Platform::TweenHandle _tweenPopupScale;
};
} // namespace Verdalune
