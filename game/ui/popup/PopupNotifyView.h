#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <string>

namespace Platform
{
class UiLabel;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
/// A one-line message that rises into view in 1.5 s, then drifts up and fades in 0.25 s and
/// raises EventComplete. Showing it again while it runs only changes the text.
class PopupNotifyView : public UIElement
{
    PLATFORM_COMPONENT(PopupNotifyView, UIElement)

    using PopupNotifyViewDelegate = Korvane::KorEvent<>;

    static constexpr float RiseDuration = 1.5f;
    static constexpr float FadeDuration = 0.25f;

    PopupNotifyViewDelegate EventComplete;

    Platform::Ref<Platform::UiLabel> description;
    Platform::Ref<Platform::UiWidget> container;

    PopupNotifyView* Show();
    /// Does nothing: the view hides itself at the end of its animation.
    PopupNotifyView* Hide() { return this; }
    PopupNotifyView* SetDescription(const std::string& aValue);
    bool IsAnimate() const { return _isAnimate; }

    void OnDestroy() override;

private:
    void FadeOut();

    bool _isAnimate = false;
    Platform::TweenHandle _tweenAlpha;
    Platform::TweenHandle _tweenPosition;
};
} // namespace Verdalune
