#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/flow/levels/LevelManager.h"
#include "game/ui/kit/IController.h"
#include "game/world/common/TargetPlant.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Platform
{
class UiRoot;
}

namespace Verdalune
{
class InGameView;

/// The HUD around play: the coin counter (also shown in the lobby), the time bar with its seconds,
/// the restart button and the level's goals. The level logic, the coins, the plants, the lobby and
/// the debriefing drive it through these operations; setters return the controller.
class InGameController : public Korvane::ISystem, public IController
{
public:
    static constexpr const char* ViewPath = "UI/InGameView/InGameView";
    /// Seconds before the curtain falls when the restart button is pressed.
    static constexpr float RestartCurtainDelay = 0.25f;

    Platform::UiRoot* uiRoot = nullptr;
    LevelManager* levelManager = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<InGameController>& aTable)
    {
        aTable.Field(&InGameController::uiRoot).Field(&InGameController::levelManager);
    }

    void Show() override;
    void Hide() override;

    /// The counter's target; writing counts towards it.
    float Cash() const;
    void SetCash(float aValue);
    /// The counter at once.
    InGameController* SetCashValue(int aValue);
    InGameController* ShowCashBar(bool aVisible);
    InGameController* ShowProgressBar(bool aVisible);
    /// Shown, the button restarts the level; hidden, it does nothing.
    InGameController* ShowRestartButton(bool aVisible);
    InGameController* ShowTreeBar(bool aVisible);
    InGameController* BindTrees(const std::vector<TargetPlant>& aTarget);
    InGameController* CollectPlant(PlantKind aKind);

    /// The bar's fill, at once.
    float GetLevelProgress() const;
    void SetLevelProgress(float aValue);
    /// The bar's fill, smoothed.
    InGameController* SetProgress(float aValue);
    bool ShowPreviousProgress() const;
    void SetShowPreviousProgress(bool aShow);
    float PreviousProgress() const;
    void SetPreviousProgress(float aProgress);
    float TimeTotal() const { return _timeTotal; }
    void SetTimeTotal(float aSeconds) { _timeTotal = aSeconds; }
    /// The time left: whole seconds (rounded up) on the label, their share of the total on the bar.
    void SetTime(float aSeconds);

    /// Where the counter's coin icon sits, in UI-root units (the flying coins' target).
    Platform::Vector3 GetCashBarPosition() const;

    InGameView* View() const { return _view.Get(); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    void RestartHandler();

    Platform::Ref<InGameView> _view;
    float _timeTotal = 0;
    Korvane::KorEventHandle _restartHandle = 0;
};
} // namespace Verdalune
