#pragma once

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Verdalune
{
class IGroundBrush;
class ObjectTag;

/// Aims and fires a paint ray along its fire point's forward axis and lays its brush where the ray
/// meets paintable ground.
class PaintAgent : public Platform::Component
{
    PLATFORM_COMPONENT(PaintAgent, Platform::Component)

public:
    static constexpr float RayLength = 100;

    /// Origin and direction (forward) of the ray; the water gun swaps it before every shot.
    Platform::Ref<Platform::SceneObject> firePoint;
    /// Layers the ray can hit (bit n for layer n).
    int groundMask = -1;
    /// The tag the hit collider's object must carry.
    const ObjectTag* targetTag = nullptr;
    /// The most hits considered per ray.
    int hitLimit = 5;
    /// Kept for the scene data; not used by the game.
    int points = 0;

    /// World point of the last hit that was painted.
    Platform::Vector3 PaintPoint{0};
    /// Whether the last shot reached paintable ground; a ray that hits nothing leaves it as it was.
    bool HasPaintPoint = false;

    /// Once only: makes the hit buffer and finds the brush on this object.
    void Initialize();
    /// One shot.
    void Paint();
    IGroundBrush* Brush() const { return _brush; }

    void Start() override { Initialize(); }
    void OnDestroy() override;

private:
    IGroundBrush* _brush = nullptr;
    std::vector<Platform::RaycastHit> _hits;
    bool _isInitialized = false;
    bool _warnedNoTag = false;
};
} // namespace Verdalune
