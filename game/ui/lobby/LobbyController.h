#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorNodeList.h"
#include "framework/inject/InjectAttribute.h"
#include "game/flow/progress/LocationNode.h"
#include "game/flow/upgrades/UpgradeKind.h"
#include "game/ui/kit/IController.h"
#include "game/world/upgrades/UpgradeNode.h"
#include "game/world/watergun/WaterGunNode.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Platform
{
class UiRoot;
}

namespace Verdalune
{
class LobbyView;
class LocationService;
class UpgradeButton;
struct SaveBox;

/// The screen between levels: the level number, the settings button and the two upgrade cards,
/// with the HUD's coin counter. Buying spends coins at once. There is no play button: the first
/// press on the (enabled, invisible) touch stick starts the level and already steers.
class LobbyController : public Korvane::ISystem, public IController
{
public:
    static constexpr const char* ViewPath = "UI/LobbyView/LobbyView";
    /// The pooled effect played on every upgradable character after a purchase.
    static constexpr const char* UpgradeEffect = "eff_star_explosion";
    static constexpr const char* MaxLevelText = "Max level!";
    static constexpr const char* NoMoneyText = "Not enough money!";

    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<LobbyController>& aTable)
    {
        aTable.Field(&LobbyController::uiRoot);
    }

    /// Opens the lobby on the saved level: upgrades of a new level start over, the stick waits for
    /// the first press, the HUD shows the saved coins.
    void Show() override;
    void Hide() override;
    void UpdateUpgradeButtons();
    /// Holds (or releases) the player's water gun; held from the moment a level comes in until the
    /// first press, so the gun spends no water under the curtain or in the lobby.
    void HoldFire(bool aHold);

    void SettingsHandler();
    void UpgradeSizeHandler();
    void UpgradeSpeedHandler();
    /// The touch stick's first press: play starts.
    void StartGameHandler();

    LobbyView* View() const { return _view.Get(); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    void Subscribe(bool aSubscribe);
    bool PlayStarted() const;
    void Refresh(UpgradeButton& aButton, UpgradeKind aKind, const char* aEffectText);
    void Buy(UpgradeKind aKind);
    void Popup(const char* aText) const;
    SaveBox& Record();

    Platform::Ref<LobbyView> _view;
    SaveBox* _saveBox = nullptr;
    std::unique_ptr<SaveBox> _defaultBox;
    bool _isHasHandlers = false;
    Korvane::KorEventHandle _settingsHandle = 0;
    Korvane::KorEventHandle _sizeHandle = 0;
    Korvane::KorEventHandle _speedHandle = 0;
    std::shared_ptr<Korvane::KorNodeList<LocationNode>> _locations;
    std::shared_ptr<Korvane::KorNodeList<UpgradeNode>> _upgrades;
    std::shared_ptr<Korvane::KorNodeList<WaterGunNode>> _guns;
    LocationService* _service = nullptr;
};
} // namespace Verdalune
