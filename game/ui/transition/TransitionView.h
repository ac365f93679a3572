#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/UIElement.h"

#include <functional>
#include <string>

namespace Platform
{
class UiLabel;
}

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
    Platform::Ref<PreloaderView> preloader;
    /// Optional label for what went wrong behind the curtain (a level that could not be loaded).
    Platform::Ref<Platform::UiLabel> message;

    /// Seconds of each fade.
    static constexpr float FadeDuration = 0.25f;

    /// Transparent at once, then opaque over 0.25 s starting after aDelay seconds.
    TransitionView* Show(float aDelay);
    TransitionView* Hide();
    TransitionView* OnShowComplete(CallbackDelegate aCallback);
    TransitionView* OnHideComplete(CallbackDelegate aCallback);
    /// Puts aText on the curtain in place of the preloader, wrapped into short lines; the message
    /// stays until ClearMessage or the end of the next Hide.
    TransitionView* ShowMessage(const std::string& aText);
    TransitionView* ClearMessage();
    /// aText broken at spaces into lines of at most aWidth characters ('\n' in aText is kept).
    static std::string Wrap(const std::string& aText, std::size_t aWidth);

private:
    void FinishShow();
    void FinishHide();

    CallbackDelegate _showFinishCallback;
    CallbackDelegate _hideFinishCallback;
    Platform::TweenHandle _tweenAlpha;
    bool _preloaderHidden = false;
};
} // namespace Verdalune
