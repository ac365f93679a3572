#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/UIElement.h"

#include <functional>

namespace Verdalune
{
class PreloaderView;

/// The full-screen curtain. Show fades it in from transparent, Hide fades it out and deactivates
/// it; each raises its event and then runs its one-shot callback when its fade ends. A fade cut
/// short by the next Show or Hide never ends, so its callback waits for the next fade of its kind.
class TransitionView : public UIElement
{
    PLATFORM_COMPONENT(TransitionView, UIElement)

    using TransitionDelegate = Korvane::KorEvent<>;
    using CallbackDelegate = std::function<void()>;

    TransitionDelegate EventShowComplete;
    TransitionDelegate EventHideComplete;
    /// Optional loading indicator on the curtain.
    PreloaderView* preloader = nullptr;

    /// Seconds of each fade.
    static constexpr float FadeDuration = 0.25f;

    /// Transparent at once, then opaque over 0.25 s starting after aDelay seconds.
    TransitionView* Show(float aDelay);
    TransitionView* Hide();
    TransitionView* OnShowComplete(CallbackDelegate aCallback);
    TransitionView* OnHideComplete(CallbackDelegate aCallback);

private:
    void FinishShow();
    void FinishHide();

    CallbackDelegate _showFinishCallback;
    CallbackDelegate _hideFinishCallback;
    Platform::TweenHandle _tweenAlpha;
};
} // namespace Verdalune
