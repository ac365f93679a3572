/*
 * Owns the message view from AddedToEngine to RemovedFromEngine: creates it inactive, activates it
 * on Show and deactivates it when the view raises EventComplete. Without a view the calls do
 * nothing, and SetDescription still returns this, so a chained Show works.
 */
#include "game/ui/popup/PopupNotifyController.h"

#include "framework/inject/KorInject.h"
#include "game/ui/kit/ObjectFactory.h"
#include "game/ui/popup/PopupNotifyView.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRoot.h"

namespace Verdalune
{
PopupNotifyController* PopupNotifyController::SetDescription(const std::string& aValue)
{
    if (_view != nullptr)
        _view->SetDescription(aValue);
    return this;
}

void PopupNotifyController::Show()
{
    if (_view == nullptr)
        return;
    _view->SetActive(true);
    _view->Show();
}

void PopupNotifyController::Hide()
{
    if (_view != nullptr)
        _view->Hide();
}

void PopupNotifyController::AddedToEngine()
{
    // Injection comes first, since uiRoot is read below as the view's parent and anchor.
    Korvane::KorInject::Inject(this);
    _view = ObjectFactory::Create<PopupNotifyView>(ViewPath,
                                                   uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr);
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    _view->SetActive(false);
    _completeHandle = _view->EventComplete.Add([this] { _view->SetActive(false); });
}

void PopupNotifyController::RemovedFromEngine()
{
    if (_view != nullptr)
    {
        // The handler captures this, so it is removed before the view is destroyed.
        _view->EventComplete.Remove(_completeHandle);
        Platform::World::Current().Destroy(_view->Object());
    }
    _view = nullptr;
}
} // namespace Verdalune
