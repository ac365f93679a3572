#pragma once

#include "framework/core/KorEvent.h"
#include "game/world/common/PlantKind.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
class GroundChecker;
class IPlantAnimation;
class PaintAgent;

/// A dead bush or tree that comes back to life the moment the texel under it is painted. Revived by
/// the player, it then drops its coins one by one towards the player and counts for the level's
/// goals; revived by anything else, it only grows. Beside a GroundChecker and one IPlantAnimation.
class Plant : public Platform::Component
{
    PLATFORM_COMPONENT(Plant, Platform::Component)

public:
    PlantKind kind = PlantKind::None;
    /// Raised once, when the player revives the plant.
    Korvane::KorEvent<PaintAgent*> EventPlanted;
    IPlantAnimation* plantAnimation = nullptr;
    /// Seconds between two coin drops.
    float dropDelay = 0.1f;
    /// Nearest and farthest horizontal distance of a coin's landing point.
    Platform::Vector2 dropRadius{0.5f, 2};
    /// Where coins start, from the plant.
    Platform::Vector3 dropOffset{0, 3, 0};
    /// One coin per entry, in order; each entry's name is its pool's name.
    std::vector<Platform::Ref<Platform::SceneObject>> coins;

    float lifeTime = 0;
    Platform::Ref<PaintAgent> agent;
    int cointIndex = 0;
    float dropTimer = 0;
    bool hasPlayer = false;
    bool isAlive = false;

    /// Whether the plant found its checker and animation; one without them stays dormant.
    bool IsReady() const { return _groundChecker != nullptr && plantAnimation != nullptr; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnGroundPainted(PaintAgent* aAgent, const Platform::Vector3& aPos);
    void Unsubscribe();

    GroundChecker* _groundChecker = nullptr;
    bool _listening = false;
};
} // namespace Verdalune
