#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/flow/coins/CoinNode.h"

namespace Verdalune
{
class FlyingLabelsController;
class InGameController;

/// Flies every coin out of its pool: the pop-out arc, then homing on its target; a coin that
/// arrives is added to the shared save record's balance and goes back to its pool. The record is
/// written to the device once the coins in the air have all landed, so a collected coin survives
/// the app being closed. At a level's clean-up the coins still flying go back uncredited.
class CoinSystem : public Korvane::KorNodeListSystem<CoinNode>, public Korvane::ICleanupSystem
{
public:
    /// World units from the target within which a homing coin is collected.
    static constexpr float CollectDistance = 1.0f;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    void Cleanup() override;

    /// Pop-out and homing of one coin over aDeltaTime; true when it has reached its target.
    static bool Move(Coin& aCoin, float aDeltaTime);

private:
    void Collect(Coin& aCoin);

    InGameController* _ingame = nullptr;
    FlyingLabelsController* _labels = nullptr;
    bool _unsaved = false;
    bool _reportedNoScreens = false;
};
} // namespace Verdalune
