#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/IController.h"
#include "platform/scene/Ref.h"

#include <string>

namespace Platform
{
class UiRoot;
}

namespace Verdalune
{
class PopupNotifyView;

/// Short messages over any screen. Callers set the text, then Show:
/// "Oops!" (the character's health is gone), "Max level!" and "Not enough money!" (the lobby's
/// upgrade buttons), "Tap on a star to rate us :)" (rating with no star).
class PopupNotifyController : public Korvane::ISystem, public IController
{
public:
    static constexpr const char* ViewPath = "UI/PopupNotifyView/PopupNotifyView";

    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<PopupNotifyController>& aTable)
    {
        aTable.Field(&PopupNotifyController::uiRoot);
    }

    PopupNotifyController* SetDescription(const std::string& aValue);
    /// Activates the view and plays it; while one runs, only its text changes.
    void Show() override;
    /// The view hides itself when its animation ends.
    void Hide() override;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    PopupNotifyView* View() const { return _view; }

private:
    Platform::Ref<PopupNotifyView> _view;
    Korvane::KorEventHandle _completeHandle = 0;
};
} // namespace Verdalune
