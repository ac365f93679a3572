#pragma once

#include "framework/core/ISystem.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/IController.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiCamera;
class UiRoot;
} // namespace Platform

namespace Verdalune
{
class CursorView;

/// The on-screen pointer (the menu does not create it at start; --cursor does). Every frame it
/// places the view's pivot under the touch or mouse and presses or releases it with the primary
/// button. Show and Hide do nothing: the pointer is there while the controller is.
class CursorController : public Korvane::ISystem, public Korvane::IExecuteSystem, public IController
{
public:
    static constexpr const char* ViewPath = "UI/CursorView/CursorView";

    Platform::UiRoot* uiRoot = nullptr;
    Platform::UiCamera* uiCamera = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<CursorController>& aTable)
    {
        aTable.Field(&CursorController::uiRoot).Field(&CursorController::uiCamera);
    }

    void Show() override {}
    void Hide() override {}

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    CursorView* View() const { return _view; }

private:
    Platform::Ref<CursorView> _view;
};
} // namespace Verdalune
