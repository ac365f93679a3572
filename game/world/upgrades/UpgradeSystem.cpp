/*
 * Turns collected experience into levels and pushes the values of those levels into the
 * character's components. UpdateNode advances the growth animation, checks for a completed level
 * and, when hasUpgrade is set, calls Apply. If at least one character was updated that way,
 * Execute then refreshes the camera and the trees once. Without a LocationService the levels read
 * as 0.
 */
#include "game/world/upgrades/UpgradeSystem.h"

#include "game/flow/upgrades/LocationService.h"
#include "game/flow/upgrades/PlayerUpgradeConfig.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Verdalune
{
void UpgradeSystem::AddedToEngine()
{
    KorNodeListSystem::AddedToEngine();
    Service = LocationService::FromContainer("[UpgradeSystem]");
}

void UpgradeSystem::RemovedFromEngine()
{
    KorNodeListSystem::RemovedFromEngine();
    Service = nullptr;
}

int UpgradeSystem::BrushSide(float aValue)
{
    return static_cast<int>(std::nearbyint(aValue));
}

void UpgradeSystem::Execute()
{
    const float dt = Platform::Time::DeltaTime();
    bool applied = false;
    // UpdateNode stands on the left of the || so that it runs for every node. The other way round,
    // the first applied upgrade would keep later characters from being updated in that frame.
    ForEachNode<UpgradeNode>([this, dt, &applied](UpgradeNode& aNode)
                             { applied = UpdateNode(aNode, dt) || applied; });
    if (!applied)
        return;
    if (Service != nullptr)
        Service->ChangeCamera();
    ApplyTrees();
}

bool UpgradeSystem::UpdateNode(UpgradeNode& aNode, float aDeltaTime)
{
    CharacterUpgrade& upgrade = *aNode.Upgrade;
    Platform::Transform& transform = upgrade.GetTransform();
    if (upgrade.isAnimate)
    {
        upgrade.animationTimer += aDeltaTime;
        // An animationTime of zero or less evaluates the curve at its end, and the animation stops
        // in the same frame.
        const float c = upgrade.scaleCurve.Evaluate(
            upgrade.animationTime > 0 ? upgrade.animationTimer / upgrade.animationTime : 1.0f);
        transform.SetLocalScale(upgrade.fromScale + (upgrade.toScale - upgrade.fromScale) * c);
        upgrade.isAnimate = upgrade.animationTimer < upgrade.animationTime;
    }
    // A negative target means there is no further level, so experience is held at zero and the
    // gauge stays empty.
    if (upgrade.targetExperience < 0)
        upgrade.experience = 0;
    else if (upgrade.experience >= upgrade.targetExperience)
    {
        upgrade.experience = 0;
        upgrade.hasUpgrade = true;
        upgrade.isAnimate = true;
        upgrade.animationTimer = 0;
        // Levels are raised before Apply runs below, because Apply looks up its values by the
        // service's levels.
        if (Service != nullptr)
        {
            Service->IncreaseLevel(UpgradeKind::BrushSize);
            Service->IncreaseLevel(UpgradeKind::Speed);
        }
    }
    // The divisor is at least 1, which keeps a target of -1 from giving a negative divisor. With 3
    // of 12 experience the gauge eases towards 0.25.
    aNode.View->SetValue(static_cast<float>(upgrade.experience) /
                             static_cast<float>(std::max(upgrade.targetExperience, 1)),
                         true);
    if (!upgrade.hasUpgrade)
        return false;
    Apply(aNode);
    return true;
}

void UpgradeSystem::Apply(UpgradeNode& aNode)
{
    CharacterUpgrade& upgrade = *aNode.Upgrade;
    // Empties the gauge at once instead of letting it drain from the completed level.
    aNode.View->SetValue(0, false);
    const int movementLevel = Service != nullptr ? Service->movementLevel : 0;
    const int brushSizeLevel = Service != nullptr ? Service->brushSizeLevel : 0;
    const PlayerUpgradeConfig* config = upgrade.config;
    const UpgradeValue* speed = config != nullptr ? config->Get(UpgradeKind::Speed, movementLevel) : nullptr;
    const UpgradeValue* brush =
        config != nullptr ? config->Get(UpgradeKind::BrushSize, brushSizeLevel) : nullptr;
    const PlayerUpgradeConfig* serviceConfig = Service != nullptr ? Service->config : nullptr;
    // Upgrade values come from the character's own config, but the next target comes from the
    // service's config. A missing config or the maximum speed level ends experience collection
    // with -1.
    if (config == nullptr || config->IsMax(UpgradeKind::Speed, movementLevel))
        upgrade.targetExperience = -1;
    else
        upgrade.targetExperience =
            serviceConfig != nullptr ? serviceConfig->GetTargetExperince(movementLevel) : -1;

    if (speed != nullptr)
        aNode.Movement->speed = speed->value;
    if (brush != nullptr)
        ApplyBrushSize(aNode, *brush);
    else
        upgrade.isAnimate = false;
    upgrade.hasUpgrade = false;
}

void UpgradeSystem::ApplyBrushSize(UpgradeNode& aNode, const UpgradeValue& aValue)
{
    CharacterUpgrade& upgrade = *aNode.Upgrade;
    Platform::Transform& transform = upgrade.GetTransform();
    // A level gained by experience grows from the body's present scale, while levels applied
    // without an animation set the new scale directly.
    if (upgrade.isAnimate)
    {
        upgrade.fromScale = transform.LocalScale();
        upgrade.toScale = aValue.scale;
    }
    else
        transform.SetLocalScale(aValue.scale);
    if (Platform::ParticleSystem* vfx = aNode.Gun->waterBallVfx)
    {
        vfx->GetTransform().SetLocalScale(aValue.vfxScale);
        vfx->gravityModifier = aValue.vfxGravity;
        // One draw serves both components, so they are equal until the next upgrade is applied.
        const float size = Platform::Random::Range(aValue.vfxSize.x, aValue.vfxSize.y);
        vfx->startSize = Platform::Vector2(size, size);
    }
    const int side = BrushSide(aValue.value);
    aNode.Brush->size = Vector2Int{side, side};
    if (Platform::SceneObject* firePoint = aNode.Gun->dynamicFirePoint)
        firePoint->GetTransform().SetLocalEulerAngles(Platform::Vector3(aValue.brushAngle, 0, 0));
}

void UpgradeSystem::ApplyTrees()
{
    const int level = Service != nullptr ? Service->brushSizeLevel : 0;
    ForEachNode<TreeColliderNode>(
        [level](TreeColliderNode& aNode)
        {
            // Reaching unlockLevel is enough: with unlockLevel 2 a tree blocks at level 1 and
            // opens at level 2.
            if (level < aNode.Collider->unlockLevel)
                aNode.Collider->EnableCollider();
            else
                aNode.Collider->DisableCollider();
        });
}
} // namespace Verdalune
