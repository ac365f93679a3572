/*
 * Fronts the in-level HUD, passing calls on to the cash bar, level progress, restart button and
 * tree bar inside one view. Without a view, setters do nothing and getters return zero or false,
 * but an existing view must carry these parts because they are dereferenced unchecked. Several
 * methods return this so that HUD setup can be chained. A restart click comes back through
 * RestartHandler, which clears the level's controls before the reload begins.
 */
#include "game/ui/ingame/InGameController.h"

#include "framework/core/KorEngine.h"
#include "framework/inject/KorInject.h"
#include "game/ui/healthbar/HealthBarController.h"
#include "game/ui/ingame/ButtonsBar.h"
#include "game/ui/ingame/CashBar.h"
#include "game/ui/ingame/InGameView.h"
#include "game/ui/ingame/LevelProgress.h"
#include "game/ui/ingame/TreesBarView.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/kit/TransformExtension.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/ui/transition/LevelChange.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRoot.h"

#include <cmath>

namespace Verdalune
{
namespace
{
// The coin icon sits this far right of the counter's origin.
constexpr float kCoinIconOffset = 30;
} // namespace

void InGameController::AddedToEngine()
{
    Korvane::KorInject::Inject(this);
    _view = ScreenViews::Create<InGameView>(ViewPath, uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr,
                                            "[InGameController]");
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    // Kept inactive until Show, so the HUD does not appear as soon as the system is added.
    _view->SetActive(false);
}

void InGameController::RemovedFromEngine()
{
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view.Reset();
}

void InGameController::Show()
{
    if (_view != nullptr)
        _view->Show();
}

void InGameController::Hide()
{
    if (_view != nullptr)
        _view->Hide();
}

float InGameController::Cash() const
{
    // This is the target the counter is heading for, which can differ from the number on screen
    // while it is still counting.
    return _view != nullptr ? _view->cashBar->Value() : 0.0f;
}

void InGameController::SetCash(float aValue)
{
    if (_view != nullptr)
        _view->cashBar->SetValue(aValue);
}

InGameController* InGameController::SetCashValue(int aValue)
{
    // Skips the counting animation, unlike SetCash, and suits setting a starting amount.
    if (_view != nullptr)
        _view->cashBar->SetValueImmediately(aValue);
    return this;
}

InGameController* InGameController::ShowCashBar(bool aVisible)
{
    if (_view != nullptr)
        _view->cashBar->Show(aVisible);
    return this;
}

InGameController* InGameController::ShowProgressBar(bool aVisible)
{
    if (_view != nullptr)
        _view->levelProgress->Show(aVisible);
    return this;
}

InGameController* InGameController::ShowRestartButton(bool aVisible)
{
    if (_view == nullptr)
        return this;
    ButtonsBar& bar = *_view->buttonsBar;
    // Removing the previous handler first keeps repeated calls from stacking handlers, which would
    // run RestartHandler several times per click.
    bar.EventRestart.Remove(_restartHandle);
    _restartHandle = 0;
    if (aVisible)
    {
        _restartHandle = bar.EventRestart.Add([this] { RestartHandler(); });
        bar.Show();
    }
    else
        bar.Hide();
    return this;
}

InGameController* InGameController::ShowTreeBar(bool aVisible)
{
    if (_view == nullptr)
        return this;
    if (aVisible)
        _view->treeBar->Show();
    else
        _view->treeBar->Hide();
    return this;
}

InGameController* InGameController::BindTrees(const std::vector<TargetPlant>& aTarget)
{
    if (_view != nullptr)
        _view->treeBar->Bind(aTarget);
    return this;
}

InGameController* InGameController::CollectPlant(PlantKind aKind)
{
    if (_view != nullptr)
        _view->treeBar->CollectPlant(aKind);
    return this;
}

float InGameController::GetLevelProgress() const
{
    return _view != nullptr ? _view->levelProgress->Progress() : 0.0f;
}

void InGameController::SetLevelProgress(float aValue)
{
    if (_view != nullptr)
        _view->levelProgress->SetProgress(aValue);
}

InGameController* InGameController::SetProgress(float aValue)
{
    // Goes through the bar's AnimateProgress, while SetLevelProgress calls its SetProgress.
    if (_view != nullptr)
        _view->levelProgress->AnimateProgress(aValue);
    return this;
}

bool InGameController::ShowPreviousProgress() const
{
    return _view != nullptr && _view->levelProgress->ShowPreviousProgress();
}

void InGameController::SetShowPreviousProgress(bool aShow)
{
    if (_view != nullptr)
        _view->levelProgress->SetShowPreviousProgress(aShow);
}

float InGameController::PreviousProgress() const
{
    return _view != nullptr ? _view->levelProgress->PreviousProgress() : 0.0f;
}

void InGameController::SetPreviousProgress(float aProgress)
{
    if (_view != nullptr)
        _view->levelProgress->SetPreviousProgress(aProgress);
}

void InGameController::SetTime(float aSeconds)
{
    if (_view == nullptr)
        return;
    // Rounded up so that the display reaches 0 only when no time is left. The share uses the same
    // rounded number and so moves in whole-second steps: 12.3 s of a 60 s limit shows 13 and a
    // share of 13 / 60, about 0.22.
    const float seconds = std::ceil(aSeconds);
    _view->levelProgress->SetSeconds(static_cast<int>(seconds));
    // Before the level sets its time limit there is no share to show (rather than a division by 0).
    _view->levelProgress->SetProgress(_timeTotal > 0 ? seconds / _timeTotal : 0.0f);
}

Platform::Vector3 InGameController::GetCashBarPosition() const
{
    if (_view == nullptr)
        return Platform::Vector3(0);
    // The point is the coin icon, not the bar's own origin: a bar at x = 200 yields 230. Without a
    // view the method returns the zero vector instead.
    return TransformExtension::PositionIn(_view->cashBar->GetTransform(), _view->GetTransform()) +
           Platform::Vector3(kCoinIconOffset, 0, 0);
}

void InGameController::RestartHandler()
{
    // The menu and both controllers are looked up at click time, and whichever is absent is
    // skipped, so the restart goes ahead without them.
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    // The stick is disabled, hidden and reset so that input held during the click does not carry
    // on while the level reloads.
    if (auto* stick = menu != nullptr ? menu->GetController<TouchStickController>() : nullptr)
        stick->SetEnable(false)->SetVisible(false)->Reset();
    if (auto* bars = menu != nullptr ? menu->GetController<HealthBarController>() : nullptr)
        bars->Hide();
    // ShowRestartButton(false) also unsubscribes this handler, so further clicks while the button
    // slides out do not request a second reload. The cash bar is not part of this chain and keeps
    // its state.
    ShowRestartButton(false)->ShowProgressBar(false)->ShowTreeBar(false);
    LevelChange::Reload(levelManager, RestartCurtainDelay);
}
} // namespace Verdalune
