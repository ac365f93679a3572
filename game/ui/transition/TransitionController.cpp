/*
 * Drives one TransitionView and passes the end of its fades on to the game. Show and Hide register
 * a handler on the view and then start the fade; when it ends, the handler raises the controller's
 * event and runs the stored one-shot callback. The view is created in AddedToEngine and given up
 * in RemovedFromEngine; without it no fade starts and a stored callback keeps waiting.
 */
#include "game/ui/transition/TransitionController.h"

#include "framework/core/KorRunOnce.h"
#include "framework/inject/KorInject.h"
#include "framework/log/A.h"
#include "game/ui/kit/ObjectFactory.h"
#include "game/ui/kit/PreloaderView.h"
#include "game/ui/transition/TransitionView.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWidget.h"

namespace Verdalune
{
void TransitionController::Show()
{
    Show(0);
}

TransitionController* TransitionController::Show(float aDelay)
{
    // The view drops its callback after one run, so each fade registers the handler anew. After a
    // fade that was cut short this replaces the one still waiting, and the handler runs once, not
    // twice.
    if (_view != nullptr)
        _view->OnShowComplete([this] { ShowHandler(); })->Show(aDelay);
    return this;
}

void TransitionController::Hide()
{
    if (_view != nullptr)
        _view->OnHideComplete([this] { HideHandler(); })->Hide();
}

TransitionController* TransitionController::ShowImmediately()
{
    if (_view != nullptr)
    {
        _view->SetActive(true);
        _view->SetAlpha(1);
    }
    return this;
}

TransitionController* TransitionController::ShowMessage(const std::string& aText)
{
    if (_view == nullptr)
        return this;
    // A curtain still fading, at alpha 0.5 say, counts as not up and is made opaque first.
    if (!_view->Active() || _view->Alpha() < 1)
        ShowImmediately();
    _view->ShowMessage(aText);
    return this;
}

TransitionController* TransitionController::OnShowComplete(CallbackDelegate aCallback)
{
    _finishShowingCallback = std::move(aCallback);
    return this;
}

TransitionController* TransitionController::OnHideComplete(CallbackDelegate aCallback)
{
    _finishHidingCallback = std::move(aCallback);
    return this;
}

void TransitionController::ShowHandler()
{
    EventShowComplete.Raise();
    Korvane::KorRunOnce(_finishShowingCallback);
}

void TransitionController::HideHandler()
{
    EventHideComplete.Raise();
    Korvane::KorRunOnce(_finishHidingCallback);
}

TransitionController* TransitionController::ShowPreloader(bool aVisible)
{
    SetPreloader(aVisible, true);
    return this;
}

TransitionController* TransitionController::ShowPreloaderImmediately(bool aVisible)
{
    SetPreloader(aVisible, false);
    return this;
}

void TransitionController::SetPreloader(bool aVisible, bool aAnimate)
{
    PreloaderView* preloader = _view != nullptr ? _view->preloader : nullptr;
    Korvane::A::Assert(preloader == nullptr, "No preloader in the Transition screen.",
                       "[TransitionController]");
    // Reached both when the view is missing and when the view has no preloader.
    if (preloader == nullptr)
        return;
    if (aVisible)
        preloader->Show(aAnimate);
    else
        preloader->Hide(aAnimate);
}

void TransitionController::AddedToEngine()
{
    // Injection comes first because uiRoot is the parent and the anchor target of the view created
    // next.
    Korvane::KorInject::Inject(this);
    _view = ObjectFactory::Create<TransitionView>(ViewPath,
                                                  uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr);
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    // The curtain starts switched off; the view's Show or ShowImmediately turns it on.
    _view->SetActive(false);
}

void TransitionController::RemovedFromEngine()
{
    if (_view != nullptr)
    {
        // The view goes at the end of the frame; its fades must not call back into this
        // controller before that.
        _view->OnShowComplete(nullptr)->OnHideComplete(nullptr);
        if (Platform::UiWidget* widget = _view->Widget())
            Platform::Tweens::KillTarget(widget);
        Platform::World::Current().Destroy(_view->Object());
    }
    // With a null view, later Show, Hide and message calls do nothing.
    _view = nullptr;
}
} // namespace Verdalune
