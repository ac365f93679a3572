/*
 * Runs the screen after a completed level, from an optional interstitial to the start of the next
 * level. Show leads to Open, directly or once the ad has closed; a button then fixes the reward in
 * CollectReward, PayOut flies coins to the cash bar, and LoadNextLevel stores the record and
 * changes the level. The steps after the button are chained by delayed calls and share
 * _totalReward and _saveBox, which Open sets. The coins in flight change only the displayed
 * numbers; the saved total changes once, in LoadNextLevel.
 */
#include "game/ui/debriefing/DebriefingController.h"

#include "framework/core/KorDelayed.h"
#include "framework/core/KorEngine.h"
#include "framework/inject/KorInject.h"
#include "framework/log/A.h"
#include "game/flow/save/SaveBox.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/services/AdInterstitial.h"
#include "game/services/AdPlaces.h"
#include "game/services/AdWrapper.h"
#include "game/services/ConfigId.h"
#include "game/services/RemoteConfig.h"
#include "game/services/StatsWrapper.h"
#include "game/ui/debriefing/DebriefingView.h"
#include "game/ui/debriefing/RollerEnlarger.h"
#include "game/ui/flyingcoins/FlyingCoinsController.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/transition/LevelChange.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRoot.h"

#include <cmath>
#include <cstdio>

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[DebriefingController]";
// Delays in seconds. Without flying coins, declining takes 0.25 + 0.5 = 0.75 from the button to
// the level change, and claiming 2 + 0.5 = 2.5; with coins, their flight and another 0.5 are
// added.
constexpr float kClaimWait = 2;
constexpr float kNoThanksWait = 0.25f;
constexpr float kAfterLastCoin = 0.5f;
constexpr float kBeforeCurtain = 0.5f;
} // namespace

void DebriefingController::AddedToEngine()
{
    Korvane::KorInject::Inject(this);
    if (Menu* menu = Korvane::KorEngine::Get<Menu>())
    {
        _coins = menu->GetController<FlyingCoinsController>();
        _ingame = menu->GetController<InGameController>();
    }
    if (_coins != nullptr)
    {
        _spawnHandle = _coins->EventCoinSpawn.Add([this] { SpawnCoinHandler(); });
        _collectHandle = _coins->EventCoinCollect.Add([this] { CollectCoinHandler(); });
    }
    _view = ScreenViews::Create<DebriefingView>(ViewPath,
                                                uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr, kTag);
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    // The view is created ahead of time and stays inactive until it is shown.
    _view->SetActive(false);
}

void DebriefingController::RemovedFromEngine()
{
    // Has to come before the view is released: Subscribe does nothing without a view, and the
    // handler flag would stay set.
    Subscribe(false);
    if (_coins != nullptr)
    {
        _coins->EventCoinSpawn.Remove(_spawnHandle);
        _coins->EventCoinCollect.Remove(_collectHandle);
    }
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view.Reset();
    _coins = nullptr;
    _ingame = nullptr;
    _saveBox = nullptr;
}

void DebriefingController::Subscribe(bool aSubscribe)
{
    // Makes repeated calls harmless: handlers are added once and removed once, so the button
    // handlers and Hide can each unsubscribe without knowing who did it before.
    if (_view == nullptr || aSubscribe == _isHasHandlers)
        return;
    _isHasHandlers = aSubscribe;
    if (!aSubscribe)
    {
        _view->EventClaim.Remove(_claimHandle);
        _view->EventNoThanks.Remove(_noThanksHandle);
        return;
    }
    _claimHandle = _view->EventClaim.Add([this] { ClaimHandler(); });
    _noThanksHandle = _view->EventNoThanks.Add([this] { NoThanksHandler(); });
}

// True only if a remote configuration exists, the player's level has reached the configured one,
// the placement value is exactly "before" and an ad is ready. The null test must stay ahead of
// IsReady, which runs only when everything before it holds.
bool DebriefingController::WantsInterstitial() const
{
    if (RemoteConfig::CurrentOrNull() == nullptr)
    {
        Korvane::A::Verbose("No remote configuration: no interstitial before the debriefing.", kTag);
        return false;
    }
    const SaveBox& record = SaveBoxLoader::Load();
    AdInterstitial* interstitial = AdWrapper::Interstitial();
    return record.displayLevelIndex >= RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl) &&
           RemoteConfig::GetConfig(ConfigId::InterDebrief) == "before" && interstitial != nullptr &&
           interstitial->IsReady();
}

void DebriefingController::Show()
{
    if (_view == nullptr)
        return;
    _wasRewarded = false;
    if (WantsInterstitial())
    {
        // The pointer needs no test here, as WantsInterstitial has just checked it. The debriefing
        // opens from the closed callback, so nothing is subscribed or reported while the ad is up.
        AdWrapper::Interstitial()
            ->ClearCallbacks()
            ->OnClosed([this] { Open(); })
            ->Show(InterPlace::LevelBetween);
        return;
    }
    Open();
}

void DebriefingController::Open()
{
    Subscribe(true);
    _totalReward = DefaultReward;
    _view->SetRewardValue(DefaultReward);
    _saveBox = &SaveBoxLoader::Load();
    _view->SetLevelValue(levelManager != nullptr
                             ? levelManager->LevelNumberInPlay(_saveBox->displayLevelIndex)
                             : _saveBox->displayLevelIndex);
    // Reported while the record still holds the level just finished; LoadNextLevel raises the
    // index later.
    StatsWrapper::LevelCompleted(_saveBox->displayLevelIndex);
    _view->ShowNoThanksButton(false);
    // Forgets the factor of the previous showing, so the text is written afresh even if the needle
    // starts on the same one.
    _shownFactor = -1;
    _view->roller->Reset();
    _view->roller->Animate(true);
    _view->Show();
}

void DebriefingController::Hide()
{
    Subscribe(false);
    if (_view != nullptr)
        _view->Hide();
}

void DebriefingController::Execute()
{
    if (_view == nullptr || !_view->roller->IsAnimate())
        return;
    const float factor = _view->roller->GetFactor();
    // The text is rebuilt only when the multiplier under the needle changes.
    if (factor == _shownFactor)
        return;
    _shownFactor = factor;
    char text[32];
    // %g drops trailing zeros: a product of 75 reads "+75" and 37.5 reads "+37.5".
    std::snprintf(text, sizeof text, "+%g", static_cast<double>(factor * DefaultReward));
    _view->roller->SetValue(text);
}

void DebriefingController::ClaimHandler()
{
    // Unsubscribing first means that a second tap, or a tap on the other button, cannot collect
    // the reward twice.
    Subscribe(false);
    _view->ShowClaimButton(false);
    // The roller is stopped before CollectReward reads its factor, and Execute leaves the text
    // alone from here on.
    _view->roller->Animate(false);
    _wasRewarded = true;
    CollectReward();
}

void DebriefingController::NoThanksHandler()
{
    Subscribe(false);
    _view->ShowClaimButton(false);
    _view->ShowNoThanksButton(false);
    _view->roller->Animate(false);
    CollectReward();
}

void DebriefingController::CollectReward()
{
    _totalReward = DefaultReward;
    float wait = kNoThanksWait;
    if (_wasRewarded)
    {
        // Rounds to a whole number; in the default rounding mode halves go to the even neighbour,
        // so 36.5 becomes 36 and 37.5 becomes 38.
        _totalReward = static_cast<int>(std::nearbyint(_view->roller->GetFactor() * DefaultReward));
        _view->SetRewardValue(_totalReward);
        wait = kClaimWait;
    }
    Korvane::KorDelayed::Call(wait, [this] { PayOut(); });
}

void DebriefingController::PayOut()
{
    // The view may have been released during the delay, in which case the payout is dropped.
    if (_view == nullptr)
        return;
    // The bar starts from the saved total without this reward; CollectCoinHandler then counts it
    // up coin by coin.
    if (_ingame != nullptr)
        _ingame->SetCashValue(_saveBox->coins)->ShowCashBar(true);
    // Read before the coins spawn, because SpawnCoinHandler sets the view's reward to 0.
    const int amount = _view->RewardValue() / Denomination;
    // A reward too small for one coin has nothing to fly: the flow goes on at once.
    if (_coins == nullptr || amount <= 0)
    {
        LoadNextLevel();
        return;
    }
    const Platform::Vector3 target =
        _ingame != nullptr ? _ingame->GetCashBarPosition() : Platform::Vector3(0);
    // The callback is set before SpawnCoins starts the flight, and the next level waits for it.
    _coins->OnComplete([this] { Korvane::KorDelayed::Call(kAfterLastCoin, [this] { LoadNextLevel(); }); })
        ->SpawnCoins(amount, _view->GetCoinsIconPosition(), target);
}

void DebriefingController::SpawnCoinHandler()
{
    // The reward appears to leave the panel with the coins. The amount to be saved is kept in
    // _totalReward and is not affected.
    if (_view != nullptr)
        _view->SetRewardValue(0);
}

void DebriefingController::CollectCoinHandler()
{
    if (_ingame != nullptr)
        _ingame->SetCash(_ingame->Cash() + Denomination);
}

void DebriefingController::LoadNextLevel()
{
    if (_ingame != nullptr)
        _ingame->ShowCashBar(false);
    Hide();
    SaveBox& record = *_saveBox;
    // Adds the full reward rather than the sum of the coins flown, so a remainder smaller than one
    // coin is still paid.
    record.coins += _totalReward;
    record.levelIndex += 1;
    record.displayLevelIndex += 1;
    // Written before the delayed level change, so the coins and both raised level indexes are
    // handed to the save before the next level is requested.
    SaveBoxLoader::Write(record);
    Korvane::KorDelayed::Call(kBeforeCurtain, [this] { LevelChange::LoadNext(levelManager, 0); });
}
} // namespace Verdalune
