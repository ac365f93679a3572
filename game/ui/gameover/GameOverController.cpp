/*
 * Drives the level-lost popup, which is created hidden when the system joins the engine and
 * destroyed when it leaves. Show subscribes to the view's two button events, loads the save
 * record, fills in the level number and reports the failure. Either button first unsubscribes and
 * hides the popup, then schedules the level change after kBeforeCurtain. Subscribing goes through
 * Subscribe alone, whose flag keeps the handlers from being added twice.
 */
#include "game/ui/gameover/GameOverController.h"

#include "framework/core/KorDelayed.h"
#include "framework/inject/KorInject.h"
#include "game/flow/save/SaveBox.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/services/StatsWrapper.h"
#include "game/ui/gameover/GameOverView.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/transition/LevelChange.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRoot.h"

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[GameOverController]";
constexpr float kBeforeCurtain = 0.25f;
constexpr float kRestartCurtainDelay = 0.25f;
} // namespace

void GameOverController::AddedToEngine()
{
    Korvane::KorInject::Inject(this);
    // An owned default record stands in until Show loads the real one, so _saveBox is not null
    // before the first Show.
    _defaultBox = std::make_unique<SaveBox>();
    _saveBox = _defaultBox.get();
    _view = ScreenViews::Create<GameOverView>(ViewPath, uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr,
                                              kTag);
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    _view->SetActive(false);
}

void GameOverController::RemovedFromEngine()
{
    // Must come before the view is reset: with a null _view, Subscribe returns without removing
    // anything.
    Subscribe(false);
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view.Reset();
    _saveBox = nullptr;
}

void GameOverController::Subscribe(bool aSubscribe)
{
    if (_view == nullptr || aSubscribe == _hasHandlers)
        return;
    _hasHandlers = aSubscribe;
    if (!aSubscribe)
    {
        _view->EventRestart.Remove(_restartHandle);
        _view->EventSkip.Remove(_skipHandle);
        return;
    }
    _restartHandle = _view->EventRestart.Add([this] { RestartHandler(); });
    _skipHandle = _view->EventSkip.Add([this] { SkipHandler(); });
}

void GameOverController::Show()
{
    if (_view == nullptr)
        return;
    // Cleared on each showing so that an earlier skip cannot make a direct SkipLevel call advance
    // the record again.
    _wasRewarded = false;
    Subscribe(true);
    _saveBox = &SaveBoxLoader::Load();
    _view->SetLevelValue(levelManager != nullptr
                             ? levelManager->LevelNumberInPlay(_saveBox->displayLevelIndex)
                             : _saveBox->displayLevelIndex);
    StatsWrapper::LevelFailed(_saveBox->displayLevelIndex);
    _view->Show();
    _view->ShowSkipButton(false);
}

void GameOverController::Hide()
{
    Subscribe(false);
    if (_view != nullptr)
        _view->Hide();
}

void GameOverController::Leave()
{
    Subscribe(false);
    _view->ShowSkipButton(false);
    _view->ShowRestartButton(false);
}

void GameOverController::RestartHandler()
{
    Leave();
    Hide();
    RestartLevel();
}

void GameOverController::RestartLevel()
{
    // The lambda captures this and reads levelManager only when it runs, so the controller must
    // outlive the delay.
    Korvane::KorDelayed::Call(kBeforeCurtain,
                              [this] { LevelChange::Reload(levelManager, kRestartCurtainDelay); });
}

void GameOverController::SkipHandler()
{
    Leave();
    Hide();
    _wasRewarded = true;
    SkipLevel();
}

void GameOverController::SkipLevel()
{
    if (_wasRewarded)
    {
        // Both indices move together, for example 4 and 14 become 5 and 15, and are written before
        // the load is scheduled.
        _saveBox->levelIndex += 1;
        _saveBox->displayLevelIndex += 1;
        SaveBoxLoader::Write(*_saveBox);
    }
    Korvane::KorDelayed::Call(kBeforeCurtain, [this] { LevelChange::LoadNext(levelManager, 0); });
}
} // namespace Verdalune
