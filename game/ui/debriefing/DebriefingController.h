#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/flow/levels/LevelManager.h"
#include "game/ui/kit/IController.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiRoot;
}

namespace Verdalune
{
class DebriefingView;
class FlyingCoinsController;
class InGameController;
struct SaveBox;

/// The level-complete screen: 50 coins times the multiplier under the swinging needle when the
/// player claims. The reward flies as coins into the HUD's counter, is credited with the level's
/// advance and saved, and the next level loads behind the curtain.
class DebriefingController : public Korvane::ISystem, public Korvane::IExecuteSystem, public IController
{
public:
    static constexpr const char* ViewPath = "UI/DebriefingView/DebriefingView";
    static constexpr int DefaultReward = 50;
    /// Coins of the reward per flying coin.
    static constexpr int Denomination = 10;

    Platform::UiRoot* uiRoot = nullptr;
    LevelManager* levelManager = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<DebriefingController>& aTable)
    {
        aTable.Field(&DebriefingController::uiRoot).Field(&DebriefingController::levelManager);
    }

    /// Opens the screen, after an interstitial where the remote configuration asks for one.
    void Show() override;
    void Hide() override;
    /// While the needle swings: its preview of the multiplied reward.
    void Execute() override;

    void ClaimHandler();
    void NoThanksHandler();
    void SpawnCoinHandler();
    void CollectCoinHandler();
    void CollectReward();
    void LoadNextLevel();

    int TotalReward() const { return _totalReward; }
    DebriefingView* View() const { return _view.Get(); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    void Open();
    void Subscribe(bool aSubscribe);
    void PayOut();
    bool WantsInterstitial() const;

    Platform::Ref<DebriefingView> _view;
    FlyingCoinsController* _coins = nullptr;
    InGameController* _ingame = nullptr;
    bool _isHasHandlers = false;
    Korvane::KorEventHandle _claimHandle = 0;
    Korvane::KorEventHandle _noThanksHandle = 0;
    Korvane::KorEventHandle _spawnHandle = 0;
    Korvane::KorEventHandle _collectHandle = 0;
    SaveBox* _saveBox = nullptr;
    int _totalReward = DefaultReward;
    bool _wasRewarded = false;
    float _shownFactor = -1;
};
} // namespace Verdalune
