#pragma once

#include "platform/scene/Ref.h"

#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/IController.h"
#include "platform/ui/UiRoot.h"

#include <functional>
#include <string>

namespace Verdalune
{
class TransitionView;

/// The curtain over level changes. A level change sets OnShowComplete to the step that starts the
/// load and calls Show(delay); the level's loaded callback calls Hide(). At launch the curtain is
/// put up with ShowImmediately().
class TransitionController : public Korvane::ISystem, public IController
{
public:
    using TransitionControllerDelegate = Korvane::KorEvent<>;
    using CallbackDelegate = std::function<void()>;

    TransitionControllerDelegate EventShowComplete;
    TransitionControllerDelegate EventHideComplete;

    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<TransitionController>& aTable)
    {
        aTable.Field(&TransitionController::uiRoot);
    }

    static constexpr const char* ViewPath = "UI/TransitionView/TransitionView";

    void Show() override;
    TransitionController* Show(float aDelay);
    void Hide() override;
    /// Active and opaque at once; no event, no callback.
    TransitionController* ShowImmediately();
    /// One-shot, replacing an earlier one: runs after the next completed fade-in / fade-out.
    TransitionController* OnShowComplete(CallbackDelegate aCallback);
    TransitionController* OnHideComplete(CallbackDelegate aCallback);
    /// Shows or hides the curtain's preloader, faded or at once.
    TransitionController* ShowPreloader(bool aVisible);
    TransitionController* ShowPreloaderImmediately(bool aVisible);
    /// Puts the curtain up at once (when it is not up already) with aText on it; the text goes
    /// when the curtain is next hidden.
    TransitionController* ShowMessage(const std::string& aText);

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    TransitionView* View() const { return _view; }

private:
    void ShowHandler();
    void HideHandler();
    void SetPreloader(bool aVisible, bool aAnimate);

    Platform::Ref<TransitionView> _view;
    CallbackDelegate _finishShowingCallback;
    CallbackDelegate _finishHidingCallback;
};
} // namespace Verdalune
