#pragma once

#include "platform/math/Math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Platform
{
class Collider;
class World;
struct PhysicsBody;

/// Layer masks: bit n selects layer n.
namespace Layers
{
inline constexpr std::uint32_t All = 0xFFFFFFFFu;
inline constexpr std::uint32_t Mask(int aLayer)
{
    return aLayer >= 0 && aLayer < 32 ? 1u << aLayer : 0u;
}
} // namespace Layers

/// Whether a query reports trigger volumes.
enum class QueryTriggers
{
    Collide,
    Ignore
};

/// One collider that a ray or sweep met.
struct RaycastHit
{
    Collider* collider = nullptr;
    /// World point of the first contact.
    Vector3 point{0};
    /// Unit surface normal at the point, facing back towards the ray's origin.
    Vector3 normal{0};
    /// From the origin to the point, along the direction.
    float distance = 0;
    /// Interpolated from a mesh collider's uvs; (0, 0) for other shapes and meshes without uvs.
    Vector2 textureCoord{0};
    /// The mesh triangle that was hit, −1 for other shapes.
    int triangleIndex = -1;
};

/// The colliders of one Platform::World, on Bullet. Queries first bring every moved collider up
/// to date with its transform, so they always see where things are now. Edits of a collider's
/// shape through its setters (size, radius, centre...) are picked up by Step, SyncTransforms and
/// Collider::Refresh, and by a query once the collider's transform changes; until its first
/// step a new collider is checked by every query, so fields set just after adding it (even
/// without the setters, as a loader or a copy does) count at once. Step also raises the trigger
/// events; its cost follows the edited colliders, the triggers and the character controllers,
/// not the number of colliders. Results are ordered by distance, ties by the order colliders
/// entered the world, so equal input gives equal output.
class PhysicsWorld
{
public:
    /// Physics for aWorld; colliders already enabled there join at once. It puts itself into the
    /// frame loop: it syncs in the PhysicsStep stage of every fixed step and raises the trigger
    /// entries in the TriggerEvents stage. A second physics world for the same world is reported
    /// and stays empty.
    explicit PhysicsWorld(World& aWorld);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    /// The physics of aWorld, or null when it has none.
    static PhysicsWorld* Of(const World& aWorld);
    /// The physics of World::Current(). Without one an error is logged (once) and an empty
    /// stand-in is returned, so queries hit nothing instead of crashing.
    static PhysicsWorld& Current();

    /// One fixed step, for loops other than the frame loop: syncs the colliders, then calls
    /// OnTriggerEnter on the components of each trigger that a character controller entered
    /// since the last step. There is no simulated motion, so the step's length changes nothing.
    void Step(float aFixedDeltaTime);
    /// Brings colliders up to date with their transforms and shape fields.
    void SyncTransforms();

    /// Every collider on aLayerMask that the ray meets within aMaxDistance, nearest first, one hit
    /// per collider, written to aHits; when there are more than aHits holds, the nearest are kept.
    /// Returns the number written. A zero or non-finite direction, a non-finite origin or a
    /// negative distance finds nothing; an infinite distance is cut to MaxRayDistance. aIgnore
    /// (may be null) is left out.
    std::size_t Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                        std::uint32_t aLayerMask, std::span<RaycastHit> aHits,
                        QueryTriggers aTriggers = QueryTriggers::Collide, const Collider* aIgnore = nullptr);
    /// The nearest hit only.
    bool Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                 std::uint32_t aLayerMask, RaycastHit& aHit, QueryTriggers aTriggers = QueryTriggers::Collide,
                 const Collider* aIgnore = nullptr);

    /// Sweeps a capsule whose cap centres are aPoint1 and aPoint2 along aDirection and reports
    /// the first collider it would touch (point, normal against the motion, distance travelled).
    /// A capsule that already touches a surface and moves into it reports distance 0; one
    /// moving away from it is not stopped. aIgnore (may be null) is left out.
    bool CapsuleCast(const Vector3& aPoint1, const Vector3& aPoint2, float aRadius, const Vector3& aDirection,
                     float aMaxDistance, std::uint32_t aLayerMask, RaycastHit& aHit,
                     QueryTriggers aTriggers = QueryTriggers::Ignore, const Collider* aIgnore = nullptr);
    /// The deepest overlap of that capsule with a solid collider: the unit direction and distance
    /// that would separate them. False when it overlaps nothing.
    bool ComputeCapsulePenetration(const Vector3& aPoint1, const Vector3& aPoint2, float aRadius,
                                   std::uint32_t aLayerMask, const Collider* aIgnore, Vector3& aDirection,
                                   float& aDistance);

    /// Colliders registered, and of those the ones with a usable shape in the world.
    std::size_t ColliderCount() const;
    std::size_t BuiltColliderCount() const;

    static constexpr float MaxRayDistance = 100000.0f;

private:
    friend class Collider;
    struct Impl;
    struct StandIn
    {
    };
    explicit PhysicsWorld(StandIn);

    // The two halves of Step, as the frame loop's hooks run them.
    void Simulate();
    void RaiseTriggerEvents();

    void Add(Collider& aCollider);
    void Remove(Collider& aCollider);
    bool IsBuilt(const Collider& aCollider) const;
    void Refresh(Collider& aCollider);
    void ShapeChanged(Collider& aCollider);
    static std::uint64_t SerialOf(const Collider& aCollider);

    std::unique_ptr<Impl> _impl;
    World* _world = nullptr;
    int _stepHook = 0;
    int _triggerHook = 0;
};
} // namespace Platform
