#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiWidget;
}

namespace Verdalune
{
class UIButtonTrigger;

/// The HUD's restart button, sliding in from above while a level is played.
class ButtonsBar : public UIElement
{
    PLATFORM_COMPONENT(ButtonsBar, UIElement)

public:
    using ButtonsBarDelegate = Korvane::KorEvent<>;

    ButtonsBarDelegate EventRestart;
    Platform::Ref<Platform::UiWidget> container;
    Platform::Ref<UIButtonTrigger> btnRestart;

    /// Listens to the button (once) and slides in.
    void Show();
    /// Stops listening, slides out, then inactive.
    void Hide();

private:
    Korvane::KorEventHandle _clickHandle = 0;
    bool _isHasHandlers = false;
    Platform::TweenHandle _tweenPosition;
    Platform::TweenHandle _tweenAlpha;
};
} // namespace Verdalune
