/*
 * Drives the rating dialog from the view's two events and three delayed calls. Show subscribes,
 * clears the stars and schedules the maybe-later button; a rating with stars or that button then
 * unsubscribes and leads, after a pause or directly, to MaybeLaterHandler, which hides the view
 * and schedules the OnNext callback. Calling Hide from outside closes the dialog without
 * scheduling that callback.
 */
#include "game/ui/rateus/RateUsController.h"

#include "framework/core/KorDelayed.h"
#include "framework/core/KorEngine.h"
#include "framework/core/KorRunOnce.h"
#include "framework/inject/KorInject.h"
#include "framework/log/A.h"
#include "game/ui/kit/ObjectFactory.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/rateus/RateUsView.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRoot.h"

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[RateUsController]";
} // namespace

void RateUsController::KillCall(std::shared_ptr<Korvane::DelayedCall<>>& aCall)
{
    if (aCall != nullptr)
        aCall->Kill();
    aCall = nullptr;
}

RateUsController* RateUsController::OnNext(CallbackDelegate aCallback)
{
    _nextCallback = std::move(aCallback);
    return this;
}

void RateUsController::AddedToEngine()
{
    Korvane::KorInject::Inject(this);
    _view =
        ObjectFactory::Create<RateUsView>(ViewPath, uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr);
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    _view->SetActive(false);
}

void RateUsController::RemovedFromEngine()
{
    // The pending calls use this and _view, so they end before the view does. Subscribe(false)
    // also has to come before _view is cleared, as it returns early on a null view.
    KillCall(_maybeLaterCall);
    KillCall(_closeCall);
    KillCall(_nextCall);
    Subscribe(false);
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view = nullptr;
}

void RateUsController::Show()
{
    if (_view == nullptr)
        return;
    Subscribe(true);
    _view->Reset();
    _view->ShowMaybeLaterButton(false);
    // A second Show restarts the wait instead of leaving two calls pending.
    KillCall(_maybeLaterCall);
    _maybeLaterCall =
        Korvane::KorDelayed::Call(MaybeLaterDelay, [this] { _view->ShowMaybeLaterButton(true); });
    _view->Show();
}

void RateUsController::Hide()
{
    Subscribe(false);
    if (_view != nullptr)
        _view->Hide();
}

void RateUsController::Subscribe(bool aSubscribe)
{
    // Repeating a call changes nothing: a second Show adds no second pair of handlers, and a
    // second Hide removes no stale handles.
    if (_view == nullptr || aSubscribe == _isHasHandlers)
        return;
    _isHasHandlers = aSubscribe;
    if (aSubscribe)
    {
        _rateHandle = _view->EventRate.Add([this](int aStars) { RateHandler(aStars); });
        _maybeLaterHandle = _view->EventMaybeLater.Add([this] { MaybeLaterHandler(); });
        return;
    }
    _view->EventRate.Remove(_rateHandle);
    _view->EventMaybeLater.Remove(_maybeLaterHandle);
}

void RateUsController::RateHandler(int aStars)
{
    if (aStars <= 0)
    {
        Menu* menu = Korvane::KorEngine::Get<Menu>();
        PopupNotifyController* popup =
            menu != nullptr ? menu->GetController<PopupNotifyController>() : nullptr;
        if (popup != nullptr)
            popup->SetDescription(NoStarText)->Show();
        else
            Korvane::A::Verbose("No popup notification in the menu to ask for a star.", kTag);
        // The handlers and the maybe-later call stay as they are, so the player can pick a star
        // and press again.
        return;
    }
    // From here the dialog is closing: the maybe-later button must not appear during the picture,
    // and a second press must not rate again. With 4 stars given at 0 s, the view starts to hide
    // at 1.25 s and the callback runs at 1.5 s.
    KillCall(_maybeLaterCall);
    Subscribe(false);
    _view->SpawnSmile(aStars);
    KillCall(_closeCall);
    _closeCall =
        Korvane::KorDelayed::Call(RatedCloseDelay,
                                  [this, aStars]
                                  {
                                      _view->Hide();
                                      Korvane::A::Log(Korvane::A::Format("Set rating {0}", aStars));
                                      Korvane::A::Warning("System rating popup is not implemented yet!");
                                      MaybeLaterHandler();
                                  });
}

void RateUsController::MaybeLaterHandler()
{
    KillCall(_maybeLaterCall);
    Subscribe(false);
    _view->Hide();
    KillCall(_nextCall);
    _nextCall = Korvane::KorDelayed::Call(CallbackDelay, [this] { Korvane::KorRunOnce(_nextCallback); });
}
} // namespace Verdalune
