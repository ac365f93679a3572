/*
 * Runs the shared life of a popup with two buttons. Awake gets the resize handler and ties the top
 * container's place to it. ShowPopup and HidePopup then switch the click handlers and play the
 * animation, while the derived view supplies the buttons and the events that clicks are passed to.
 */
#include "game/ui/kit/TwoButtonPopupView.h"

#include "framework/inject/KorInject.h"
#include "game/ui/kit/LevelLabel.h"
#include "game/ui/kit/ScreenEdges.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::TwoButtonPopupView, "TwoButtonPopupView", PLATFORM_FIELD(top),
                     PLATFORM_FIELD(popup), PLATFORM_FIELD(background), PLATFORM_FIELD(lblLevel))

namespace Verdalune
{
void TwoButtonPopupView::Awake()
{
    UIElement::Awake();
    if (Korvane::KorInject::Injector() != nullptr)
        Korvane::KorInject::InjectMono(this);
    // Must follow the injection, since the handler is read here; while it is null the layout runs
    // just this once.
    LayoutNowAndOnResize(resizeScreenHandler, [this] { UpdateVisual(); });
}

void TwoButtonPopupView::UpdateVisual()
{
    ScreenEdges::PlaceTop(Widget(), top);
}

void TwoButtonPopupView::SetLevelValue(int aLevel)
{
    _levelValue = aLevel;
    if (lblLevel != nullptr)
        lblLevel->text = LevelLabelText(aLevel);
}

void TwoButtonPopupView::Subscribe(bool aSubscribe)
{
    UIButtonTrigger* main = MainButton();
    UIButtonTrigger* second = SecondButton();
    // The flag keeps a repeated ShowPopup from adding the handlers twice, which would raise each
    // event twice per click. With a button missing the flag stays unchanged, so a later call can
    // still subscribe.
    if (aSubscribe == _isHasHandlers || main == nullptr || second == nullptr)
        return;
    _isHasHandlers = aSubscribe;
    if (!aSubscribe)
    {
        main->EventClick.Remove(_mainHandle);
        second->EventClick.Remove(_secondHandle);
        return;
    }
    _mainHandle = main->EventClick.Add([this] { MainEvent().Raise(); });
    _secondHandle = second->EventClick.Add([this] { SecondEvent().Raise(); });
}

void TwoButtonPopupView::ShowPopup()
{
    Subscribe(true);
    SetActive(true);
    // A fade still running from FadeMainButton would overwrite the alpha set next.
    _tweenMain.Kill();
    MainButton()->SetAlpha(1);
    MainButton()->SetActive(true);
    _animation.Show(Widget(), background, popup, top, _dim);
}

void TwoButtonPopupView::HidePopup()
{
    // Comes before the animation, so clicks while the popup leaves raise neither event.
    Subscribe(false);
    _animation.Hide(Widget(), background, popup, top, [this] { SetActive(false); });
}

void TwoButtonPopupView::FadeMainButton(bool aVisible)
{
    PopupScreenAnimation::FadeButton(MainButton(), _tweenMain, aVisible);
}

void TwoButtonPopupView::FadeSecondButton(bool aVisible)
{
    PopupScreenAnimation::FadeButton(SecondButton(), _tweenSecond, aVisible);
}
} // namespace Verdalune
