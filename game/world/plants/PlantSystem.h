#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/flow/progress/LocationNode.h"
#include "game/world/plants/PlantNode.h"

namespace Verdalune
{
/// Grows revived plants, drops a player's plant's coins one every dropDelay seconds and then counts
/// the plant for every location's goals; a finished plant leaves the engine. Then sinks and
/// raises the dead decorations whose ground was painted.
class PlantSystem : public Korvane::KorNodeListSystem<PlantNode, DeadPlantNode, LocationNode>
{
public:
    void Execute() override;

private:
    void UpdatePlant(Plant& aPlant, float aDeltaTime);
    void DropCoin(Plant& aPlant);
    void CountPlant(Plant& aPlant);

    bool _reportedNoHud = false;
};
} // namespace Verdalune
