/*
 * Moves each living plant through growing, paying out coins and being counted, then lets it leave
 * the engine. UpdatePlant picks the stage from lifeTime and hasPlayer and handles one stage per
 * frame. CountPlant ends the paying stage by clearing hasPlayer. Dead plants run afterwards in the
 * same Execute and leave once Animate returns false.
 */
#include "game/world/plants/PlantSystem.h"

#include "framework/core/KorEntity.h"
#include "framework/log/A.h"
#include "framework/pools/KorPool.h"
#include "game/flow/coins/Coin.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/menu/Menu.h"
#include "game/world/painting/PaintAgent.h"
#include "game/world/plants/IPlantAnimation.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <cmath>

namespace Verdalune
{
namespace
{
void Leave(Platform::Component& aComponent)
{
    if (auto* entity = aComponent.GetComponent<Korvane::KorEntity>();
        entity != nullptr && entity->IsAddedToEngine())
        Korvane::KorEngine::RemoveEntity(*entity);
}
} // namespace

void PlantSystem::Execute()
{
    const float dt = Platform::Time::DeltaTime();
    ForEachNode<PlantNode>([&](PlantNode& aNode) { UpdatePlant(*aNode.Plant, dt); });
    ForEachNode<DeadPlantNode>(
        [&](DeadPlantNode& aNode)
        {
            if (!aNode.DeadPlant->Animate(dt))
                Leave(*aNode.DeadPlant);
        });
}

void PlantSystem::UpdatePlant(Plant& aPlant, float aDeltaTime)
{
    if (!aPlant.isAlive)
        return;
    if (aPlant.lifeTime > 0)
    {
        aPlant.lifeTime -= aDeltaTime;
        aPlant.plantAnimation->Tick(aDeltaTime);
        return;
    }
    if (aPlant.hasPlayer)
    {
        // The timer restarts from zero instead of keeping the excess, so a long frame still drops
        // at most one coin. With dropDelay 0.5 and three coins, drops come about 0.5, 1.0 and 1.5
        // seconds after growth, and the third also counts the plant. A plant without coins is
        // counted after one delay.
        aPlant.dropTimer += aDeltaTime;
        if (aPlant.dropTimer < aPlant.dropDelay)
            return;
        aPlant.dropTimer = 0;
        if (aPlant.coins.empty())
        {
            CountPlant(aPlant);
            return;
        }
        DropCoin(aPlant);
        if (++aPlant.cointIndex >= static_cast<int>(aPlant.coins.size()))
            CountPlant(aPlant);
        return;
    }
    if (aPlant.lifeTime < 0)
        Leave(aPlant);
}

void PlantSystem::DropCoin(Plant& aPlant)
{
    const float angle = Platform::Random::Range(0, 360) * Platform::Math::Deg2Rad;
    const float distance = Platform::Random::Range(aPlant.dropRadius.x, aPlant.dropRadius.y);
    const Platform::Vector3 origin = aPlant.GetTransform().Position() + aPlant.dropOffset;
    const Platform::Vector3 landing =
        origin + Platform::Vector3(distance * std::cos(angle), 0.5f, distance * std::sin(angle));
    // A coin that cannot be created is skipped, but UpdatePlant still advances cointIndex, so the
    // plant is counted in the end.
    const Platform::SceneObject* coinTemplate = aPlant.coins[static_cast<std::size_t>(aPlant.cointIndex)];
    // A missing pool was reported when the plant started.
    if (coinTemplate == nullptr || Korvane::KorPool::GetContainer(coinTemplate->Name()) == nullptr)
        return;
    Coin* coin = Korvane::KorPool::Get<Coin>(coinTemplate->Name());
    PaintAgent* reviver = aPlant.agent;
    if (coin != nullptr)
        coin->Play(origin, landing, reviver != nullptr ? &reviver->GetTransform() : nullptr);
}

void PlantSystem::CountPlant(Plant& aPlant)
{
    // Cleared so that the next update passes the coin branch and reaches the leaving check.
    aPlant.hasPlayer = false;
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    if (auto* hud = menu != nullptr ? menu->GetController<InGameController>() : nullptr)
        hud->CollectPlant(aPlant.kind);
    else if (!_reportedNoHud)
    {
        Korvane::A::Verbose("No in-game screen: revived plants count without the tree bar.", "[PlantSystem]");
        _reportedNoHud = true;
    }
    // Locations receive the plant even when there is no in-game screen.
    ForEachNode<LocationNode>([&](LocationNode& aNode) { aNode.Location->AddPlant(aPlant.kind); });
}
} // namespace Verdalune
