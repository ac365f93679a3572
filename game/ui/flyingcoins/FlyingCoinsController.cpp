/*
 * Launches batches of pooled coins and steps them until they arrive. The pool is filled from the
 * view's templates when the system is added; SpawnCoins then starts free coins and adds their
 * entities to the engine, which brings them into the node list that Execute walks. Execute
 * advances each coin, raises the spawn and collect events, and returns arrived coins to the pool.
 * _spawnCount links the two: SpawnCoins sets it, each arrival lowers it, and the completion
 * callback runs when it is used up.
 */
#include "game/ui/flyingcoins/FlyingCoinsController.h"

#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "framework/core/KorRunOnce.h"
#include "framework/inject/KorInject.h"
#include "game/ui/flyingcoins/FlyingCoin.h"
#include "game/ui/flyingcoins/FlyingCoinsView.h"
#include "game/ui/kit/ScreenViews.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWidget.h"

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[FlyingCoinsController]";

// Finds the coin's entity or adds one, so a template need not carry it. MakeCoin calls this once
// up front, and later calls find the same entity.
Korvane::KorEntity& EntityOf(FlyingCoin& aCoin)
{
    Korvane::KorEntity* entity = aCoin.GetComponent<Korvane::KorEntity>();
    return entity != nullptr ? *entity : *aCoin.Object().AddComponent<Korvane::KorEntity>();
}
} // namespace

void FlyingCoinsController::AddedToEngine()
{
    // Must come first: uiRoot is filled in here and then used as the view's parent and anchor.
    Korvane::KorInject::Inject(this);
    _worldCamera = Platform::Camera::Main();
    _coinNodes = Korvane::KorEngine::GetNodes<CoinNode>();
    _view = ScreenViews::Create<FlyingCoinsView>(ViewPath,
                                                 uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr, kTag);
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    for (const CoinItem& item : _view->coins)
        if (item.templateObject != nullptr)
            for (int i = 0; i < item.quantity; ++i)
                MakeCoin(*item.templateObject);
}

void FlyingCoinsController::RemovedFromEngine()
{
    for (FlyingCoin* coin : _coinsPool)
    {
        if (coin == nullptr)
            continue;
        // A coin still in flight has its entity in the engine. It is taken out before the object
        // is destroyed, so that no node is left pointing at a dead coin.
        Korvane::KorEntity& entity = EntityOf(*coin);
        if (entity.IsAddedToEngine())
            Korvane::KorEngine::RemoveEntity(entity);
        Platform::World::Current().Destroy(coin->Object());
    }
    _coinsPool.clear();
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view = nullptr;
    // The list is only dropped here, not released: a family is shared by everyone who asked for it.
    _coinNodes.reset();
    _completeCallback = nullptr;
}

FlyingCoin* FlyingCoinsController::MakeCoin(Platform::SceneObject& aTemplate)
{
    Platform::SceneObject* copy =
        Platform::World::Current().Instantiate(aTemplate, &_view->coinsContainerRef->Object());
    FlyingCoin* coin = copy != nullptr ? copy->GetComponent<FlyingCoin>() : nullptr;
    if (coin == nullptr)
    {
        Korvane::A::Error("The coin template `" + aTemplate.Name() + "` of `" + std::string(ViewPath) +
                              "` has no FlyingCoin.",
                          kTag);
        if (copy != nullptr)
            Platform::World::Current().Destroy(*copy);
        return nullptr;
    }
    EntityOf(*coin);
    // Makes the copy free and inactive whether or not its Awake has already run.
    coin->Free();
    _coinsPool.push_back(coin);
    return coin;
}

FlyingCoin* FlyingCoinsController::TakeCoin()
{
    for (FlyingCoin* coin : _coinsPool)
        if (coin != nullptr && coin->IsFree())
            return coin;
    // The pool grows by one copy of the first template.
    return MakeCoin(*_view->coins.front().templateObject);
}

FlyingCoinsController* FlyingCoinsController::SpawnCoins(int aAmount, const Platform::Vector3& aSpawnPos,
                                                         const Platform::Vector3& aTargetPos)
{
    // Nothing starts here, and the count of a batch already in flight is left as it was.
    if (_view == nullptr || aAmount <= 0)
        return this;
    int launched = 0;
    for (int i = 0; i < aAmount; ++i)
    {
        FlyingCoin* coin = TakeCoin();
        if (coin == nullptr)
            break;
        // Spawn clears the free mark, so the next TakeCoin in this loop picks a different coin.
        coin->Spawn(aSpawnPos, aTargetPos);
        Korvane::KorEngine::AddEntity(EntityOf(*coin));
        ++launched;
    }
    // Counts the coins really launched, not those asked for. If 5 were wanted and the fourth could
    // not be made, completion waits for 3 arrivals.
    _spawnCount = launched;
    return this;
}

FlyingCoinsController* FlyingCoinsController::SpawnCoinsWorld(int aAmount, const Platform::Vector3& aSpawnPos,
                                                              const Platform::Vector3& aTargetPos)
{
    return SpawnCoins(aAmount, ConvertToUICoordinates(aSpawnPos), aTargetPos);
}

FlyingCoinsController* FlyingCoinsController::OnComplete(CompleteDelegate aCallback)
{
    _completeCallback = std::move(aCallback);
    return this;
}

Platform::Vector3 FlyingCoinsController::ConvertToUICoordinates(const Platform::Vector3& aWorldPosition) const
{
    const Platform::UiCamera* camera = Platform::UiCamera::Current();
    return camera != nullptr ? camera->WorldToUi(aWorldPosition, _worldCamera) : Platform::Vector3(0);
}

int FlyingCoinsController::CoinsInFlight() const
{
    return _coinNodes != nullptr ? _coinNodes->Count() : 0;
}

void FlyingCoinsController::Execute()
{
    if (_coinNodes == nullptr)
        return;
    const float dt = Platform::Time::DeltaTime();
    // A handler or the callback may lead to RemovedFromEngine, which resets _coinNodes. This local
    // copy keeps the list alive until the loop ends.
    const std::shared_ptr<Korvane::KorNodeList<CoinNode>> nodes = _coinNodes;
    // Walked from the end because arrived coins are removed on the way; removing entry i does not
    // shift the lower entries still to be visited.
    for (int i = nodes->Count() - 1; i >= 0; --i)
    {
        CoinNode* node = (*nodes)[i];
        if (node == nullptr)
            continue;
        FlyingCoin& coin = *node->Component1;
        coin.UpdateLogic(dt);
        // The coin stays in Spawn for many frames. Recording the state as seen makes the event
        // fire on the first of them only.
        if (coin.CurrentState() == FlyingCoin::State::Spawn && coin.PrevState() != FlyingCoin::State::Spawn)
        {
            coin.SetPrevState(FlyingCoin::State::Spawn);
            EventCoinSpawn.Raise();
        }
        if (coin.CurrentState() != FlyingCoin::State::Finish)
            continue;
        // The coin is freed and its entity removed before any handler runs. A handler may launch a
        // new batch that takes this same coin, and removing the entity afterwards would pull it
        // out of its new flight.
        coin.Free();
        Korvane::KorEngine::RemoveEntity(*node->Entity);
        EventCoinCollect.Raise();
        // With three coins launched the count goes 2, 1, 0, and the third arrival runs the
        // callback, after its own collect event.
        if (--_spawnCount <= 0)
            Korvane::KorRunOnce(_completeCallback);
    }
}
} // namespace Verdalune
