#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/flow/levels/LevelManager.h"
#include "game/ui/kit/IController.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Platform
{
class UiRoot;
}

namespace Verdalune
{
class GameOverView;
struct SaveBox;

/// The level-lost screen. Restart reloads the same level behind the curtain and returns to the
/// lobby with the record untouched; skip (offered by no screen of the game) moves on a level.
class GameOverController : public Korvane::ISystem, public IController
{
public:
    static constexpr const char* ViewPath = "UI/GameOverView/GameOverView";

    Platform::UiRoot* uiRoot = nullptr;
    LevelManager* levelManager = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<GameOverController>& aTable)
    {
        aTable.Field(&GameOverController::uiRoot).Field(&GameOverController::levelManager);
    }

    void Show() override;
    void Hide() override;
    void RestartHandler();
    void SkipHandler();
    void RestartLevel();
    void SkipLevel();

    GameOverView* View() const { return _view.Get(); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    void Subscribe(bool aSubscribe);
    void Leave();

    Platform::Ref<GameOverView> _view;
    bool _hasHandlers = false;
    Korvane::KorEventHandle _restartHandle = 0;
    Korvane::KorEventHandle _skipHandle = 0;
    SaveBox* _saveBox = nullptr;
    std::unique_ptr<SaveBox> _defaultBox;
    bool _wasRewarded = false;
};
} // namespace Verdalune
