#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/core/KorNode.h"
#include "framework/core/KorNodeList.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/IController.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform
{
class Camera;
class UiRoot;
} // namespace Platform

namespace Verdalune
{
class FlyingCoin;
class FlyingCoinsView;

/// Coins that burst out of one point of the screen and fly into another (the debriefing's reward
/// into the HUD's counter). Coins are pooled; those in flight are the entities of the coin node
/// list, which the per-frame step walks. Show and Hide do nothing: the overlay is always there.
class FlyingCoinsController : public Korvane::ISystem, public Korvane::IExecuteSystem, public IController
{
public:
    using FlyingCoinDelegate = Korvane::KorEvent<>;
    using CompleteDelegate = std::function<void()>;
    using CoinNode = Korvane::KorNode<FlyingCoin>;

    static constexpr const char* ViewPath = "UI/FlyingCoinsView/FlyingCoinsView";

    /// Once per coin as it leaves its start delay, and once as it arrives.
    FlyingCoinDelegate EventCoinSpawn;
    FlyingCoinDelegate EventCoinCollect;

    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<FlyingCoinsController>& aTable)
    {
        aTable.Field(&FlyingCoinsController::uiRoot);
    }

    /// Launches aAmount coins from aSpawnPos to aTargetPos, in the coins' container (UI units
    /// centred on the screen). A new batch restarts the count of arrivals to wait for.
    FlyingCoinsController* SpawnCoins(int aAmount, const Platform::Vector3& aSpawnPos,
                                      const Platform::Vector3& aTargetPos);
    /// The same from a world position.
    FlyingCoinsController* SpawnCoinsWorld(int aAmount, const Platform::Vector3& aSpawnPos,
                                           const Platform::Vector3& aTargetPos);
    /// One-shot: runs when the last coin of the batch has arrived.
    FlyingCoinsController* OnComplete(CompleteDelegate aCallback);
    /// A world position on the screen in UI units (z = 0), through the main camera.
    Platform::Vector3 ConvertToUICoordinates(const Platform::Vector3& aWorldPosition) const;

    /// Coins in flight now.
    int CoinsInFlight() const;
    FlyingCoinsView* View() const { return _view.Get(); }

    void Show() override {}
    void Hide() override {}
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    FlyingCoin* MakeCoin(Platform::SceneObject& aTemplate);
    FlyingCoin* TakeCoin();

    Platform::Ref<FlyingCoinsView> _view;
    std::vector<Platform::Ref<FlyingCoin>> _coinsPool;
    std::shared_ptr<Korvane::KorNodeList<CoinNode>> _coinNodes;
    CompleteDelegate _completeCallback;
    int _spawnCount = 0;
    Platform::Ref<Platform::Camera> _worldCamera;
};
} // namespace Verdalune
