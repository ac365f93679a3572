#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/world/plants/TreeColliderNode.h"
#include "game/world/upgrades/UpgradeNode.h"

namespace Verdalune
{
class LocationService;
struct UpgradeValue;

/// Applies the run's upgrade levels to the player's character: walking speed, body scale with a
/// short grow animation, the water-ball effect, the brush and the firing angle, the camera, and
/// which big trees still block the way. Experience that completes a level raises both tracks.
class UpgradeSystem : public Korvane::KorNodeListSystem<UpgradeNode, TreeColliderNode>
{
public:
    LocationService* Service = nullptr;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    /// The brush side, in texels, of a BrushSize value (nearest integer, halves to even).
    static int BrushSide(float aValue);

private:
    /// True when the levels were applied this frame.
    bool UpdateNode(UpgradeNode& aNode, float aDeltaTime);
    void Apply(UpgradeNode& aNode);
    static void ApplyBrushSize(UpgradeNode& aNode, const UpgradeValue& aValue);
    void ApplyTrees();
};
} // namespace Verdalune
