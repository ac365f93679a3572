/*
 * Runs the lobby from its opening to the first press, joining the save record, the upgrade
 * service, the HUD and the touch stick to the view. Show loads the record and fills in the screen.
 * From there the view's events lead to a purchase or to the settings, which come back through
 * Show, while a touch leads to StartGameHandler, which marks the locations started, frees the guns
 * and hides the lobby. The handlers share the record returned by Record, so coins spent in Buy are
 * already gone from the amount shown when play starts.
 */
#include "game/ui/lobby/LobbyController.h"

#include "framework/core/KorEngine.h"
#include "framework/inject/KorInject.h"
#include "framework/log/A.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/save/SaveBox.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/flow/upgrades/LocationService.h"
#include "game/flow/upgrades/UpgradeValue.h"
#include "game/services/StatsWrapper.h"
#include "game/ui/healthbar/HealthBarController.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/lobby/LobbyView.h"
#include "game/ui/lobby/UpgradeButton.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/settings/SettingsController.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/world/effects/EffectSet.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRoot.h"

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[LobbyController]";
constexpr const char* kSizeEffect = "+15%";
constexpr const char* kSpeedEffect = "+10%";

Menu* TheMenu()
{
    return Korvane::KorEngine::Get<Menu>();
}

// The menu is looked up on each call, and the result is null when there is no menu, so callers
// test it before use.
template <class T>
T* Screen()
{
    Menu* menu = TheMenu();
    return menu != nullptr ? menu->GetController<T>() : nullptr;
}
} // namespace

void LobbyController::AddedToEngine()
{
    Korvane::KorInject::Inject(this);
    _service = LocationService::FromContainer(kTag);
    // Stands in as the record until the first Show loads the saved one, so Record has something to
    // return from here on.
    _defaultBox = std::make_unique<SaveBox>();
    _saveBox = _defaultBox.get();
    _locations = Korvane::KorEngine::GetNodes<LocationNode>();
    _upgrades = Korvane::KorEngine::GetNodes<UpgradeNode>();
    _guns = Korvane::KorEngine::GetNodes<WaterGunNode>();
    _view =
        ScreenViews::Create<LobbyView>(ViewPath, uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr, kTag);
    // Without a view the controller doesn't become the menu's entry screen, and Show, Hide and
    // Subscribe pass over the missing view.
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    // Stays inactive until Show, which the menu can reach through the entry screen set below.
    _view->SetActive(false);
    if (Menu* menu = TheMenu())
        menu->SetEntryScreen(this);
}

void LobbyController::RemovedFromEngine()
{
    // Has to come before the view is destroyed and reset: Subscribe returns early without a view,
    // and the handlers capture this.
    Subscribe(false);
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view.Reset();
    // Dropped, not released: the level logic and the upgrades walk the same families.
    _locations.reset();
    _upgrades.reset();
    _guns.reset();
    _saveBox = nullptr;
    _service = nullptr;
}

// Valid only between AddedToEngine and RemovedFromEngine, as the pointer is null outside that
// span.
SaveBox& LobbyController::Record()
{
    return *_saveBox;
}

void LobbyController::Subscribe(bool aSubscribe)
{
    // A call that wouldn't change the state is ignored, so Show can run again without a click
    // being handled twice.
    if (_view == nullptr || aSubscribe == _isHasHandlers)
        return;
    _isHasHandlers = aSubscribe;
    if (!aSubscribe)
    {
        _view->EventSettings.Remove(_settingsHandle);
        _view->EventUpgradeSize.Remove(_sizeHandle);
        _view->EventUpgradeSpeed.Remove(_speedHandle);
        return;
    }
    _settingsHandle = _view->EventSettings.Add([this] { SettingsHandler(); });
    _sizeHandle = _view->EventUpgradeSize.Add([this] { UpgradeSizeHandler(); });
    _speedHandle = _view->EventUpgradeSpeed.Add([this] { UpgradeSpeedHandler(); });
}

void LobbyController::Show()
{
    if (_view == nullptr)
        return;
    // Comes before UpdateUpgradeButtons, so the cards show the levels as they stand after this
    // check.
    if (_service != nullptr)
        _service->CheckLevel();
    Subscribe(true);
    // Keeps the address of the loader's record, not a copy, so later changes to the coins are made
    // in that record itself. It must be set before the level number, coins and cards are read
    // below.
    _saveBox = &SaveBoxLoader::Load();
    const Platform::World* world = Platform::World::CurrentOrNull();
    const LevelManager* levels = world != nullptr ? world->FindComponent<LevelManager>() : nullptr;
    const int saved = Record().displayLevelIndex;
    // Without a LevelManager in the world the saved index is shown as it is.
    _view->SetCurrentLevel(levels != nullptr ? levels->LevelNumberInPlay(saved) : saved);
    if (auto* stick = Screen<TouchStickController>())
        stick->SetEnable(true)->OnTouch([this] { StartGameHandler(); });
    if (auto* hud = Screen<InGameController>())
    {
        hud->ShowCashBar(true)->SetCashValue(Record().coins)->ShowProgressBar(false);
        hud->Show();
    }
    UpdateUpgradeButtons();
    // Play may already run when the lobby opens (the autoplay bot starts it itself): then the gun
    // keeps firing.
    HoldFire(!PlayStarted());
    _view->Show();
}

// One started location is enough; with no location list, play counts as not started and Show holds
// the guns.
bool LobbyController::PlayStarted() const
{
    if (_locations != nullptr)
        for (int i = _locations->Count() - 1; i >= 0; --i)
            if (LocationNode* node = (*_locations)[i]; node != nullptr && node->Location->gameStarted)
                return true;
    return false;
}

void LobbyController::HoldFire(bool aHold)
{
    if (_guns == nullptr)
        return;
    for (int i = _guns->Count() - 1; i >= 0; --i)
        if (WaterGunNode* node = (*_guns)[i])
            node->WaterGun->holdFire = aHold;
}

void LobbyController::Hide()
{
    Subscribe(false);
    if (_view != nullptr)
        _view->Hide();
}

void LobbyController::UpdateUpgradeButtons()
{
    if (_view == nullptr)
        return;
    Refresh(*_view->btnUpgradeSize, UpgradeKind::BrushSize, kSizeEffect);
    Refresh(*_view->btnUpgradeSpeed, UpgradeKind::Speed, kSpeedEffect);
}

// Fills one card in one of two states: "Max" without a price and unlocked, or the next price with
// the effect text. A missing service also gives "Max", with level 0.
void LobbyController::Refresh(UpgradeButton& aButton, UpgradeKind aKind, const char* aEffectText)
{
    const UpgradeValue* next = _service != nullptr ? _service->GetNextUpgradeValue(aKind) : nullptr;
    // Without a service or a next level there is nothing to buy.
    if (_service == nullptr || _service->IsMaxLevel(aKind) || next == nullptr)
    {
        aButton.HidePrice();
        aButton.SetValue("Max");
        aButton.SetLocked(false);
    }
    else
    {
        aButton.ShowPrice();
        aButton.SetPrice(next->price);
        aButton.SetValue(aEffectText);
        // Uses the same comparison as Buy, so the card and the purchase agree: at a price of 100,
        // 99 coins lock it and 100 don't.
        aButton.SetLocked(Record().coins < next->price);
    }
    aButton.SetLevel(_service != nullptr ? _service->GetCurrentUpgradeLevel(aKind) : 0);
}

void LobbyController::UpgradeSizeHandler()
{
    Buy(UpgradeKind::BrushSize);
}

void LobbyController::UpgradeSpeedHandler()
{
    Buy(UpgradeKind::Speed);
}

// Tests the level limit and the coins again rather than relying on the card's look, and answers
// each refusal with a popup before anything is changed.
void LobbyController::Buy(UpgradeKind aKind)
{
    const UpgradeValue* next = _service != nullptr ? _service->GetNextUpgradeValue(aKind) : nullptr;
    if (_service == nullptr || _service->IsMaxLevel(aKind) || next == nullptr)
    {
        Popup(MaxLevelText);
        return;
    }
    SaveBox& record = Record();
    if (record.coins < next->price)
    {
        Popup(NoMoneyText);
        return;
    }
    // Spent in the shared record only; it reaches the device with the next save.
    record.coins -= next->price;
    if (auto* hud = Screen<InGameController>())
        hud->SetCash(static_cast<float>(record.coins));
    // Raised only after the price has been taken, since next was looked up for the level before
    // this increase.
    _service->IncreaseLevel(aKind);
    if (_upgrades != nullptr)
        for (int i = _upgrades->Count() - 1; i >= 0; --i)
            if (UpgradeNode* node = (*_upgrades)[i])
            {
                // The effect plays one unit above the character's position.
                EffectSet::PlayFromPool(UpgradeEffect, node->Entity->Position() + Platform::Vector3(0, 1, 0));
                node->Upgrade->hasUpgrade = true;
            }
    // Both cards are redrawn because they draw on the same coins: with 120 coins and two prices of
    // 100, buying one leaves 20 and locks the other.
    UpdateUpgradeButtons();
}

// A missing popup screen only leaves a log entry; the refused purchase needs no further handling.
void LobbyController::Popup(const char* aText) const
{
    if (auto* popup = Screen<PopupNotifyController>())
        popup->SetDescription(aText)->Show();
    else
        Korvane::A::Verbose(Korvane::A::Format("No popup notification: `{0}` is not shown.", aText), kTag);
}

void LobbyController::SettingsHandler()
{
    auto* settings = Screen<SettingsController>();
    if (settings == nullptr)
    {
        // Leaving for a screen that is not there would strand the player: the lobby stays.
        Korvane::A::Verbose("No settings screen: the lobby stays open.", kTag);
        return;
    }
    Hide();
    // The stick is disabled and its callback cleared, so a press in the settings can't start the
    // level. Show restores both when the player comes back.
    if (auto* stick = Screen<TouchStickController>())
        stick->SetEnable(false)->OnTouch(nullptr);
    settings->OnNext([this] { Show(); })->Show();
}

void LobbyController::StartGameHandler()
{
    Menu* menu = TheMenu();
    if (auto* stick = Screen<TouchStickController>())
        stick->SetVisible(true);
    if (auto* bars = Screen<HealthBarController>())
        bars->Show();
    // The same record that Buy changes, so the HUD below gets the coins left after purchases.
    SaveBox& record = Record();
    StatsWrapper::LevelStarted(record.displayLevelIndex);
    if (auto* hud = menu != nullptr ? menu->GetController<InGameController>() : nullptr)
    {
        hud->Show();
        hud->SetCash(static_cast<float>(record.coins));
        hud->ShowCashBar(true)->ShowProgressBar(true)->ShowRestartButton(true)->ShowTreeBar(true);
    }
    // From here PlayStarted returns true, so a lobby opened while these locations are still in
    // play doesn't hold the guns again.
    if (_locations != nullptr)
        for (int i = _locations->Count() - 1; i >= 0; --i)
            if (LocationNode* node = (*_locations)[i])
                node->Location->gameStarted = true;
    if (_upgrades != nullptr)
        for (int i = _upgrades->Count() - 1; i >= 0; --i)
            if (UpgradeNode* node = (*_upgrades)[i])
                node->Upgrade->hasUpgrade = true;
    // Undoes the hold from Show; without it the guns would stay silent during play.
    HoldFire(false);
    // Hides only the view and its handlers. The stick stays enabled, unlike in SettingsHandler,
    // because the press that got here goes on steering.
    Hide();
}
} // namespace Verdalune
