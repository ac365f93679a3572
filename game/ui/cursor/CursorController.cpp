/*
 * Creates the pointer view under the UI root and, once per Execute, turns the touch or mouse
 * position into a place for its pivot and the primary button into presses and releases. Injection
 * has to run first, because the view is created and anchored with the injected uiRoot.
 */
#include "game/ui/cursor/CursorController.h"

#include "framework/inject/KorInject.h"
#include "game/ui/cursor/CursorView.h"
#include "game/ui/kit/ObjectFactory.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"

#include <algorithm>

namespace Verdalune
{
void CursorController::AddedToEngine()
{
    Korvane::KorInject::Inject(this);
    _view =
        ObjectFactory::Create<CursorView>(ViewPath, uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr);
    if (_view != nullptr && uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
}

void CursorController::RemovedFromEngine()
{
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view = nullptr;
}

void CursorController::Execute()
{
    if (_view == nullptr || _view->pivot == nullptr || uiCamera == nullptr || uiRoot == nullptr)
        return;
    Platform::Vector2 screen = Platform::Input::MousePosition();
    // The first touch takes precedence over the mouse position.
    if (Platform::Input::TouchCount() > 0)
        screen = Platform::Input::GetTouch(0).position;
    // At least 1, so a screen size of 0 cannot cause a division by zero.
    const float width = static_cast<float>(std::max(1, Platform::Input::ScreenWidth()));
    const float height = static_cast<float>(std::max(1, Platform::Input::ScreenHeight()));
    // Pixels become a 0 to 1 share of the screen: x 960 of 1920 gives 0.5, and x 2000 is held at
    // 1, the edge.
    const Platform::Vector3 viewport{std::clamp(screen.x / width, 0.0f, 1.0f),
                                     std::clamp(screen.y / height, 0.0f, 1.0f), 0};
    // The point goes from viewport to UI space to world, then into the space of the pivot's
    // parent, because MoveTo sets a local position.
    const Platform::Vector3 world = uiRoot->GetTransform().TransformPoint(uiCamera->ViewportToUi(viewport));
    Platform::SceneObject* parent = _view->pivot->Parent();
    _view->MoveTo(parent != nullptr ? parent->GetTransform().InverseTransformPoint(world) : world);
    if (Platform::Input::GetMouseButtonDown(0))
        _view->Down(1);
    else if (Platform::Input::GetMouseButtonUp(0))
        _view->Down(0);
}
} // namespace Verdalune
