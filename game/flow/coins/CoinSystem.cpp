/*
 * Flies the coins, credits those that arrive and saves the balance in bursts. Execute moves each
 * coin node by the frame's time and hands arrivals to Collect, which adds to the shared save
 * record and marks it unsaved. The record is written when no coin node is left, or at Cleanup. The
 * menu's controllers are looked up as the system joins the engine, and coins are credited even
 * without them.
 */
#include "game/flow/coins/CoinSystem.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/flyinglabels/FlyingLabelsController.h"
#include "game/ui/flyinglabels/LabelKind.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/menu/Menu.h"
#include "game/world/effects/Feedback.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Verdalune
{
void CoinSystem::AddedToEngine()
{
    KorNodeListSystem::AddedToEngine();
    if (Menu* menu = Korvane::KorEngine::Get<Menu>())
    {
        _ingame = menu->GetController<InGameController>();
        _labels = menu->GetController<FlyingLabelsController>();
    }
}

void CoinSystem::RemovedFromEngine()
{
    KorNodeListSystem::RemovedFromEngine();
    _ingame = nullptr;
    _labels = nullptr;
}

// Both phases use dropTimer: first as seconds since the start, then, after a reset, as the blend
// factor towards the target. With moveSpeed 4 the factor reaches 1 after 0.25 s, which puts the
// coin on its goal however far away that is.
bool CoinSystem::Move(Coin& aCoin, float aDeltaTime)
{
    Platform::Transform& transform = aCoin.GetTransform();
    if (aCoin.isDropState)
    {
        aCoin.dropTimer += aDeltaTime;
        const float t = aCoin.dropTime > 0 ? aCoin.dropTimer / aCoin.dropTime : 1.0f;
        const float h = aCoin.dropCurve.Evaluate(t);
        // The height is blended in with t: at t 0.5, with a curve value of 1, dropHeight 4 and
        // both ends at y 0, the top is at 4 and the coin at 2.
        const Platform::Vector3 top = aCoin.dropPosition + Platform::Vector3(0, h * aCoin.dropHeight, 0);
        transform.SetPosition(glm::mix(aCoin.originPosition, top, std::clamp(t, 0.0f, 1.0f)));
        if (aCoin.dropTimer >= aCoin.dropTime)
        {
            aCoin.isDropState = false;
            aCoin.dropTimer = 0;
        }
        return false;
    }
    // A coin without a target stays where it landed and, being out of its pool, holds back the
    // write in Execute.
    if (aCoin.target == nullptr)
        return false;
    aCoin.dropTimer += aDeltaTime * aCoin.moveSpeed;
    const Platform::Vector3 goal = aCoin.target->Position();
    transform.SetPosition(glm::mix(transform.Position(), goal, std::clamp(aCoin.dropTimer, 0.0f, 1.0f)));
    return glm::distance(transform.Position(), goal) < CollectDistance;
}

void CoinSystem::Execute()
{
    const float dt = Platform::Time::DeltaTime();
    ForEachNode(
        [this, dt](CoinNode& aNode)
        {
            if (Move(*aNode.Coin, dt))
                Collect(*aNode.Coin);
        });
    // One write per burst: when the last coin in the air has landed.
    const Korvane::KorNodeList<CoinNode>* nodes = Nodes();
    if (_unsaved && nodes != nullptr && nodes->Count() == 0)
    {
        SaveBoxLoader::WriteCached();
        _unsaved = false;
    }
}

void CoinSystem::Collect(Coin& aCoin)
{
    SaveBox& saveBox = SaveBoxLoader::Load();
    saveBox.coins += aCoin.value;
    _unsaved = true;
    if (_ingame != nullptr)
        _ingame->SetCash(static_cast<float>(saveBox.coins));
    if (_labels != nullptr)
        _labels->SpawnLabel(aCoin.value, aCoin.GetTransform().Position(), LabelKind::Coin,
                            FlyingLabelsController::ValueMode::Add);
    if ((_ingame == nullptr || _labels == nullptr) && !_reportedNoScreens)
    {
        Korvane::A::Verbose("No in-game screen or flying labels: coins are credited without showing.",
                            "[CoinSystem]");
        _reportedNoScreens = true;
    }
    Feedback::CoinCollected(aCoin.GetTransform().Position());
    aCoin.Release();
}

void CoinSystem::Cleanup()
{
    // Releasing without Collect leaves these coins uncredited; the write below still saves those
    // collected while others were in the air.
    ForEachNode([](CoinNode& aNode) { aNode.Coin->Release(); });
    if (_unsaved)
        SaveBoxLoader::WriteCached();
    _unsaved = false;
}
} // namespace Verdalune
