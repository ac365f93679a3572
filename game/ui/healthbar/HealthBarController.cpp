/*
 * Lets other code drive health bars by index without touching the view. Calls are forwarded to the
 * view when there is one and dropped otherwise, and the World variants first convert their
 * position to UI coordinates. A caller requests a bar, keeps its index for the updates and passes
 * the same index back on release.
 */
#include "game/ui/healthbar/HealthBarController.h"

#include "framework/inject/KorInject.h"
#include "game/ui/healthbar/HealthBarView.h"
#include "game/ui/kit/ScreenViews.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"

namespace Verdalune
{
void HealthBarController::AddedToEngine()
{
    Korvane::KorInject::Inject(this);
    // Taken once here and reused by ConvertToUICoordinates for its conversions.
    _worldCamera = Platform::Camera::Main();
    _view = ScreenViews::Create<HealthBarView>(
        ViewPath, uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr, "[HealthBarController]");
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    _view->SetActive(false);
}

void HealthBarController::RemovedFromEngine()
{
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view = nullptr;
}

void HealthBarController::Show()
{
    if (_view != nullptr)
        _view->Show();
}

void HealthBarController::Hide()
{
    if (_view != nullptr)
        _view->Hide();
}

int HealthBarController::RequestBar(HealthBarKind aKind)
{
    return _view != nullptr ? _view->RequestBar(aKind) : -1;
}

void HealthBarController::ReleaseBar(int aIndex)
{
    // The -1 from a failed RequestBar may be passed here and to the position and update calls,
    // since the view ignores indices outside its pool.
    if (_view != nullptr)
        _view->ReleaseBar(aIndex);
}

void HealthBarController::SetPosition(int aBarIndex, const Platform::Vector3& aPosition)
{
    if (_view != nullptr)
        _view->SetPosition(aBarIndex, aPosition);
}

void HealthBarController::SetPositionWorld(int aBarIndex, const Platform::Vector3& aWorldPosition)
{
    SetPosition(aBarIndex, ConvertToUICoordinates(aWorldPosition));
}

void HealthBarController::UpdateBar(int aBarIndex, float aValue, const Platform::Vector3& aPosition)
{
    if (_view != nullptr)
        _view->UpdateBar(aBarIndex, aValue, aPosition);
}

void HealthBarController::UpdateBarWorld(int aBarIndex, float aValue, const Platform::Vector3& aWorldPosition)
{
    UpdateBar(aBarIndex, aValue, ConvertToUICoordinates(aWorldPosition));
}

Platform::Vector3 HealthBarController::ConvertToUICoordinates(const Platform::Vector3& aWorldPosition) const
{
    const Platform::UiCamera* camera = Platform::UiCamera::Current();
    // With no current UI camera the result is the origin, so bars placed by world position land at
    // (0, 0, 0).
    return camera != nullptr ? camera->WorldToUi(aWorldPosition, _worldCamera) : Platform::Vector3(0);
}
} // namespace Verdalune
