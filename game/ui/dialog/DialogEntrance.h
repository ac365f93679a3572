#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace Platform
{
class UiWidget;
}

namespace Verdalune
{
/// The entrance and exit shared by the settings and rate-us popups: a dimming background, the
/// panel that pops in, and a title bar that slides down from above the view's top edge.
class DialogEntrance
{
public:
    using CompleteDelegate = std::function<void()>;

    Platform::UiWidget* view = nullptr;
    Platform::UiWidget* background = nullptr;
    Platform::UiWidget* popup = nullptr;
    Platform::UiWidget* top = nullptr;

    /// Sets the four parts it moves (each may be null).
    void Bind(Platform::UiWidget* aView, Platform::UiWidget* aBackground, Platform::UiWidget* aPopup,
              Platform::UiWidget* aTop);

    /// Puts the title bar at its resting place, (0, H/2 − h/2 + 10) with H the view's height and
    /// h the bar's.
    void Layout();
    /// Background alpha 0 → 0.75; 0.25 s later the panel pops (alpha 0 → 1, scale 0.5 → 1) and
    /// the bar fades in over 0.5 s while it slides down.
    void Show();
    /// The reverse; aOnHidden runs when the bar's slide has ended.
    void Hide(CompleteDelegate aOnHidden);
    void Kill();

private:
    float RestY();
    float AboveY();

    Platform::TweenHandle _tweenBackground;
    Platform::TweenHandle _tweenTopPosition;
    Platform::TweenHandle _tweenTopAlpha;
    Platform::TweenHandle _tweenPopupAlpha;
    Platform::TweenHandle _tweenPopupScale;
};
} // namespace Verdalune
