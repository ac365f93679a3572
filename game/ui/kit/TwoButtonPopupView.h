#pragma once

#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/PopupScreenAnimation.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiLabel;
class UiSprite;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
class UIButtonTrigger;

/// A screen of the level's end: a dimmed background, the level number at the top and a popup
/// with a main button and a second one, each raising its event while the screen is shown. The
/// views name their buttons and events; this keeps the parts they share under the names their
/// templates use.
class TwoButtonPopupView : public UIElement
{
    PLATFORM_COMPONENT(TwoButtonPopupView, UIElement)

public:
    Platform::Ref<Platform::UiWidget> top;
    Platform::Ref<Platform::UiWidget> popup;
    Platform::Ref<Platform::UiSprite> background;
    Platform::Ref<Platform::UiLabel> lblLevel;

    ResizeScreenHandler* resizeScreenHandler = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<TwoButtonPopupView>& aTable)
    {
        aTable.Field(&TwoButtonPopupView::resizeScreenHandler);
    }

    int LevelValue() const { return _levelValue; }
    /// Shows "关卡 {number}".
    void SetLevelValue(int aLevel);
    void UpdateVisual();

    void Awake() override;

protected:
    /// aDim: how dark the background gets behind the popup (0..1).
    explicit TwoButtonPopupView(float aDim) : _dim(aDim) {}

    virtual UIButtonTrigger* MainButton() const = 0;
    virtual UIButtonTrigger* SecondButton() const = 0;
    virtual Korvane::KorEvent<>& MainEvent() = 0;
    virtual Korvane::KorEvent<>& SecondEvent() = 0;

    /// Listens to the buttons, shows the main one at full opacity and plays the popup in.
    void ShowPopup();
    /// Stops listening and plays the popup out; the view goes inactive at the end.
    void HidePopup();
    void FadeMainButton(bool aVisible);
    void FadeSecondButton(bool aVisible);

private:
    void Subscribe(bool aSubscribe);

    float _dim;
    bool _isHasHandlers = false;
    Korvane::KorEventHandle _mainHandle = 0;
    Korvane::KorEventHandle _secondHandle = 0;
    PopupScreenAnimation _animation;
    Platform::TweenHandle _tweenMain;
    Platform::TweenHandle _tweenSecond;
    int _levelValue = 0;
};
} // namespace Verdalune
