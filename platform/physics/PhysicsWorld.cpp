#include "platform/physics/PhysicsWorld.h"

#include "platform/app/FrameHooks.h"
#include "platform/log/EngineLog.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/scene/LiveInstances.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Index:
//   [SECTION] Bodies         what the world keeps per collider; conversions to Bullet
//   [SECTION] State          the Bullet world; building and syncing bodies
//   [SECTION] Callbacks      ray, sweep, contact and trigger results from Bullet
//   [SECTION] Triggers       overlaps frame to frame, enter events
//   [SECTION] Colliders      the world's lifetime, adding and removing colliders, stepping
//   [SECTION] Queries        ray casts, capsule casts and penetration

namespace Platform
{
/// The world's record of one registered collider and the Bullet objects built for it.
// [SECTION] Bodies

struct PhysicsBody
{
    Collider* owner = nullptr;
    const Transform* transform = nullptr; // the owner's, kept at hand for the per-query check
    std::uint64_t serial = 0;             // order of entry; ties between equal results go by it
    bool isController = false;

    // What the Bullet objects were last built from.
    bool attempted = false;
    std::uint64_t transformVersion = 0;
    ColliderShape shape;
    Vector3 scale{1};
    std::uint64_t meshVersion = 0;
    bool hasMesh = false;

    bool built = false;    // the shape is usable
    bool inBullet = false; // the object is in the collision world

    // Places in the world's lists, so that leaving them takes constant time; -1 while not in one.
    std::size_t slot = 0; // in bodies
    int watchSlot = -1;
    int freshSlot = -1;
    int changedSlot = -1;
    int controllerSlot = -1;
    PhysicsBody* sameTransform = nullptr; // the next body on the same transform

    std::unique_ptr<btCollisionShape> convex;
    CollisionMesh mesh; // own copy: Bullet reads the triangles from here
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaledMesh;
    Vector3 meshScale{1}; // signed, as applied to the triangles
    btCollisionObject object;
};

namespace
{
btVector3 ToBt(const Vector3& aValue)
{
    return {aValue.x, aValue.y, aValue.z};
}
Vector3 FromBt(const btVector3& aValue)
{
    return {aValue.x(), aValue.y(), aValue.z()};
}
btQuaternion ToBt(const Quaternion& aValue)
{
    return {aValue.x, aValue.y, aValue.z, aValue.w};
}

bool IsFinite(const Vector3& aValue)
{
    return std::isfinite(aValue.x) && std::isfinite(aValue.y) && std::isfinite(aValue.z);
}

bool IsFinite(const Quaternion& aValue)
{
    return std::isfinite(aValue.x) && std::isfinite(aValue.y) && std::isfinite(aValue.z) &&
           std::isfinite(aValue.w);
}

PhysicsBody* BodyOf(const btCollisionObject* aObject)
{
    return static_cast<PhysicsBody*>(aObject->getUserPointer());
}

bool IsTrigger(const PhysicsBody& aBody)
{
    return !aBody.isController && aBody.owner->isTrigger;
}

// Unordered lists of bodies that each body knows its place in, for constant-time removal.
using BodyList = std::vector<PhysicsBody*>;

void Enlist(BodyList& aList, PhysicsBody& aBody, int PhysicsBody::*aSlot)
{
    if (aBody.*aSlot >= 0)
        return;
    aBody.*aSlot = static_cast<int>(aList.size());
    aList.push_back(&aBody);
}

void Delist(BodyList& aList, PhysicsBody& aBody, int PhysicsBody::*aSlot)
{
    const int slot = aBody.*aSlot;
    if (slot < 0)
        return;
    PhysicsBody* last = aList.back();
    aList[static_cast<std::size_t>(slot)] = last;
    last->*aSlot = slot;
    aList.pop_back();
    aBody.*aSlot = -1;
}

void ClearList(BodyList& aList, int PhysicsBody::*aSlot)
{
    for (PhysicsBody* body : aList)
        body->*aSlot = -1;
    aList.clear();
}

bool Accepts(const PhysicsBody* aBody, std::uint32_t aLayerMask, QueryTriggers aTriggers,
             const Collider* aIgnore)
{
    return aBody != nullptr && aBody->inBullet && aBody->owner != aIgnore &&
           (aLayerMask & Layers::Mask(aBody->owner->Layer())) != 0 &&
           (aTriggers == QueryTriggers::Collide || !IsTrigger(*aBody));
}

// A normal that faces against the motion, or the motion's reverse when Bullet gave none.
Vector3 FacingNormal(Vector3 aNormal, const Vector3& aDirection)
{
    const float length = glm::length(aNormal);
    if (!(length > 1e-6f) || !std::isfinite(length))
        return -aDirection;
    aNormal /= length;
    return glm::dot(aNormal, aDirection) > 0 ? -aNormal : aNormal;
}

std::string Describe(const Collider& aCollider)
{
    return "`" + aCollider.GetType().name + "` on `" + aCollider.Object().Name() + "`";
}

// Capsule shape and pose for two cap centres, the shape's axis (y) turned onto the segment.
struct CapsulePose
{
    btCapsuleShape shape;
    btTransform pose;

    CapsulePose(const Vector3& aPoint1, const Vector3& aPoint2, float aRadius)
        : shape(aRadius, glm::length(aPoint2 - aPoint1))
    {
        const Vector3 axis = aPoint2 - aPoint1;
        const float length = glm::length(axis);
        Quaternion rotation{1, 0, 0, 0};
        if (length > 1e-6f)
            rotation = Quaternion(Vector3(0, 1, 0), axis / length);
        pose = btTransform(ToBt(rotation), ToBt((aPoint1 + aPoint2) * 0.5f));
    }
};

void BuildMesh(PhysicsBody& aBody)
{
    CollisionMesh& mesh = aBody.mesh;
    aBody.meshData = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh.indices.size() / 3), mesh.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.positions.size()), reinterpret_cast<btScalar*>(mesh.positions.data()),
        static_cast<int>(sizeof(Vector3)));
    aBody.meshShape = std::make_unique<btBvhTriangleMeshShape>(aBody.meshData.get(), true);
    aBody.hasMesh = true;
}

// Texture coordinate and face normal of a hit on a mesh triangle.
void MeshHit(const PhysicsBody& aBody, int aTriangle, const Vector3& aPoint, const Vector3& aDirection,
             RaycastHit& aHit)
{
    const CollisionMesh& mesh = aBody.mesh;
    const std::size_t first = static_cast<std::size_t>(aTriangle) * 3;
    if (aTriangle < 0 || first + 2 >= mesh.indices.size())
        return;
    const std::size_t ia = static_cast<std::size_t>(mesh.indices[first]);
    const std::size_t ib = static_cast<std::size_t>(mesh.indices[first + 1]);
    const std::size_t ic = static_cast<std::size_t>(mesh.indices[first + 2]);
    const Vector3& a = mesh.positions[ia];
    const Vector3& b = mesh.positions[ib];
    const Vector3& c = mesh.positions[ic];

    // The hit in the mesh's own (unscaled) space, where the triangle's corners are.
    const Vector3 local = FromBt(aBody.object.getWorldTransform().invXform(ToBt(aPoint))) / aBody.meshScale;
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = local - a;
    const float d00 = glm::dot(ab, ab);
    const float d01 = glm::dot(ab, ac);
    const float d11 = glm::dot(ac, ac);
    const float d20 = glm::dot(ap, ab);
    const float d21 = glm::dot(ap, ac);
    const float denominator = d00 * d11 - d01 * d01;
    aHit.triangleIndex = aTriangle;
    if (denominator != 0 && !mesh.uvs.empty())
    {
        const float v = (d11 * d20 - d01 * d21) / denominator;
        const float w = (d00 * d21 - d01 * d20) / denominator;
        const float u = 1.0f - v - w;
        aHit.textureCoord = mesh.uvs[ia] * u + mesh.uvs[ib] * v + mesh.uvs[ic] * w;
    }
    // Normals take the inverse scale, so they stay perpendicular under uneven scaling.
    const Vector3 normal = glm::cross(ab, ac) / aBody.meshScale;
    aHit.normal =
        FacingNormal(FromBt(aBody.object.getWorldTransform().getBasis() * ToBt(normal)), aDirection);
}
} // namespace

// [SECTION] State

struct PhysicsWorld::Impl
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache pairCache; // queries walk the tree; nothing needs cached pairs
    btDbvtBroadphase broadphase{&pairCache};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    // Ascending serial. A removed body leaves a hole (its serial stays, for Find) until holes
    // are half the list; then one pass closes them, keeping the order.
    struct Entry
    {
        std::uint64_t serial;
        std::unique_ptr<PhysicsBody> body;
    };
    std::vector<Entry> bodies;
    std::size_t holes = 0;
    // The transforms to watch, packed tight for the check that runs before every query; a
    // version that looks stale here just costs one early return in Sync. In no order.
    struct Watch
    {
        const Transform* transform;
        std::uint64_t version;
        PhysicsBody* body;
    };
    std::vector<Watch> watches;
    // Transform::ChangeCount when moves were last looked for; none moved while it holds.
    std::uint64_t watchedChanges = 0;
    // The bodies on each watched transform, and how far the transforms' journal was read: a
    // query visits just the journal's new entries, unless the journal was emptied meanwhile.
    std::unordered_map<const Transform*, PhysicsBody*> byTransform;
    std::uint64_t journalEpoch = ~std::uint64_t{0};
    std::size_t journalRead = 0;
    // Joined since the last step: their fields are still being set up by the code that added
    // them, so queries check those too.
    BodyList fresh;
    // Shape edited through a setter since the last step.
    BodyList changed;
    // The ones that set off triggers.
    BodyList controllers;
    std::uint64_t nextSerial = 1;
    std::size_t builtCount = 0;
    // Leaves of the broadphase's two trees (moving, resting) when each was last rebuilt.
    std::array<int, 2> leavesAtRebuild{0, 0};

    struct Pair
    {
        std::uint64_t trigger;
        std::uint64_t mover;
        auto
        operator<=>(const Pair&) const = default; // NOLINT(modernize-use-nullptr): clang-tidy 14 misreads it
    };
    std::vector<Pair> inside;   // trigger and controller overlapping at the last step
    std::vector<Pair> overlaps; // scratch of the current step
    std::vector<Pair> entered;  // found by the last step, not raised yet
    bool raising = false;       // inside RaiseTriggerEvents

    PhysicsBody* Find(std::uint64_t aSerial) const
    {
        auto it = std::lower_bound(bodies.begin(), bodies.end(), aSerial,
                                   [](const Entry& aEntry, std::uint64_t aValue)
                                   { return aEntry.serial < aValue; });
        return it != bodies.end() && it->serial == aSerial ? it->body.get() : nullptr;
    }

    void StopWatching(PhysicsBody& aBody)
    {
        const auto slot = static_cast<std::size_t>(aBody.watchSlot);
        watches[slot] = watches.back();
        watches[slot].body->watchSlot = static_cast<int>(slot);
        watches.pop_back();
        aBody.watchSlot = -1;
        const auto found = byTransform.find(aBody.transform);
        PhysicsBody** link = &found->second;
        while (*link != &aBody)
            link = &(*link)->sameTransform;
        *link = aBody.sameTransform;
        if (found->second == nullptr)
            byTransform.erase(found);
        const_cast<Transform*>(aBody.transform)->RemoveWatcher();
    }

    void CloseHoles()
    {
        std::erase_if(bodies, [](const Entry& aEntry) { return aEntry.body == nullptr; });
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i].body->slot = i;
        holes = 0;
    }

    void TakeOut(PhysicsBody& aBody)
    {
        if (aBody.inBullet)
        {
            world.removeCollisionObject(&aBody.object);
            aBody.inBullet = false;
            --builtCount;
        }
    }

    /// Rebuilds what changed. Without aCheckShape only a moved transform is looked for, which
    /// is what every query needs and all it can afford.
    void Sync(PhysicsBody& aBody, bool aCheckShape = true);
    bool Build(PhysicsBody& aBody);
    void SyncAll()
    {
        for (Entry& entry : bodies)
            if (entry.body != nullptr)
                Sync(*entry.body);
    }
    void SyncList(const BodyList& aList)
    {
        // By index: nothing in Sync removes bodies, but the lists are not ours to hold on to.
        for (std::size_t i = 0; i < aList.size(); ++i)
            Sync(*aList[i]);
    }
    void SyncMoved()
    {
        for (PhysicsBody* body : fresh)
            Sync(*body);
        // The queries of one frame mostly follow each other with nothing moved in between.
        if (Transform::ChangeCount() == watchedChanges)
            return;
        const std::span<const Transform* const> journal = Transform::Journal();
        if (journalEpoch == Transform::JournalEpoch())
        {
            for (std::size_t i = journalRead; i < journal.size(); ++i)
                if (auto found = byTransform.find(journal[i]); found != byTransform.end())
                    for (PhysicsBody* body = found->second; body != nullptr; body = body->sameTransform)
                        Sync(*body, false);
        }
        else
        {
            for (Watch& watch : watches)
                if (watch.transform->Version() != watch.version)
                {
                    Sync(*watch.body, false);
                    watch.version = watch.body->transformVersion;
                }
        }
        watchedChanges = Transform::ChangeCount();
        // The only reader empties the journal, so that it never fills up; with several physics
        // worlds it empties itself when full and each of them scans once.
        if (LiveInstances<PhysicsWorld>::Of().Items().size() <= 1)
            Transform::ClearJournal();
        journalEpoch = Transform::JournalEpoch();
        journalRead = Transform::Journal().size();
    }
    void StartWatching(PhysicsBody& aBody)
    {
        aBody.watchSlot = static_cast<int>(watches.size());
        watches.push_back({aBody.transform, 0, &aBody});
        PhysicsBody*& first = byTransform[aBody.transform];
        aBody.sameTransform = first;
        first = &aBody;
        const_cast<Transform*>(aBody.transform)->AddWatcher();
    }
    /// Adds the entries since the last step to entered.
    void UpdateTriggers();
    void RebuildGrownTrees();
    void RaiseTriggerEnter(const Pair& aPair);

    struct AllHitsCallback;
    struct ClosestSweepCallback;
    struct DeepestContactCallback;
    struct TriggerOverlapCallback;
};

void PhysicsWorld::Impl::Sync(PhysicsBody& aBody, bool aCheckShape)
{
    const Transform& transform = *aBody.transform;
    const std::uint64_t version = transform.Version();
    if (!aCheckShape && aBody.attempted && version == aBody.transformVersion)
        return;
    const ColliderShape shape = aBody.owner->Shape();
    if (aBody.attempted && version == aBody.transformVersion && shape == aBody.shape)
        return;

    const Vector3 scale = transform.LossyScale();
    // Bit for bit, as ColliderShape compares: a NaN scale must not look changed at every sync.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (!aBody.attempted || !(shape == aBody.shape) || std::memcmp(&scale, &aBody.scale, sizeof scale) != 0)
    {
        TakeOut(aBody);
        aBody.attempted = true;
        aBody.shape = shape;
        aBody.scale = scale;
        aBody.built = Build(aBody);
    }
    aBody.transformVersion = version;
    if (!aBody.built)
        return;

    const Vector3 origin = transform.TransformPoint(shape.center);
    // A controller stays upright whatever its object's rotation.
    const Quaternion rotation = aBody.isController ? Quaternion(1, 0, 0, 0) : transform.Rotation();
    if (!IsFinite(origin) || !IsFinite(rotation))
    {
        EngineLog::Error("Physics: the transform of " + Describe(*aBody.owner) +
                         " is not finite; the collider keeps its last pose.");
        return;
    }
    aBody.object.setWorldTransform(btTransform(ToBt(rotation), ToBt(origin)));
    if (!aBody.inBullet)
    {
        world.addCollisionObject(&aBody.object);
        aBody.inBullet = true;
        ++builtCount;
    }
    else
        world.updateSingleAabb(&aBody.object);
}

bool PhysicsWorld::Impl::Build(PhysicsBody& aBody)
{
    const ColliderShape& shape = aBody.shape;
    const Vector3 size = glm::abs(aBody.scale);
    std::string problem;
    aBody.convex.reset();
    switch (shape.kind)
    {
    case ColliderShape::Kind::Box:
    {
        const Vector3 half = glm::abs(shape.size) * size * 0.5f;
        if (!(shape.size.x > 0 && shape.size.y > 0 && shape.size.z > 0) ||
            !(half.x > 0 && half.y > 0 && half.z > 0) || !IsFinite(half))
        {
            problem = "its scaled size (" + std::to_string(half.x * 2) + ", " + std::to_string(half.y * 2) +
                      ", " + std::to_string(half.z * 2) + ") has no volume";
            break;
        }
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The default margin is rounded off the corners; keep it small against thin boxes.
        box->setMargin(std::min(box->getMargin(), 0.25f * std::min({half.x, half.y, half.z})));
        aBody.convex = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere:
    {
        const float radius = shape.radius * std::max({size.x, size.y, size.z});
        if (!(radius > 0) || !std::isfinite(radius))
        {
            problem = "its scaled radius " + std::to_string(radius) + " is not positive";
            break;
        }
        aBody.convex = std::make_unique<btSphereShape>(radius);
        break;
    }
    case ColliderShape::Kind::Capsule:
    {
        const float radius = shape.radius * std::max(size.x, size.z);
        const float height = shape.height * size.y;
        if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(height))
        {
            problem = "its scaled radius " + std::to_string(radius) + " is not positive";
            break;
        }
        aBody.convex = std::make_unique<btCapsuleShape>(radius, std::max(height - 2 * radius, 0.0f));
        break;
    }
    case ColliderShape::Kind::Mesh:
        if (aBody.scale.x == 0 || aBody.scale.y == 0 || aBody.scale.z == 0 || !IsFinite(aBody.scale))
            problem = "its object's scale has a zero or non-finite axis";
        else if (!aBody.hasMesh || aBody.meshVersion != shape.meshVersion)
        {
            aBody.hasMesh = false;
            aBody.scaledMesh.reset();
            aBody.meshShape.reset();
            aBody.meshData.reset();
            aBody.mesh = *shape.mesh;
            problem = aBody.mesh.Problem();
            if (problem.empty())
                BuildMesh(aBody);
            aBody.meshVersion = shape.meshVersion;
        }
        if (problem.empty() && aBody.meshShape)
        {
            aBody.meshScale = aBody.scale;
            aBody.scaledMesh =
                std::make_unique<btScaledBvhTriangleMeshShape>(aBody.meshShape.get(), ToBt(aBody.scale));
        }
        break;
    }
    if (!problem.empty())
    {
        EngineLog::Error("Physics: " + Describe(*aBody.owner) + " is left out: " + problem + ".");
        return false;
    }
    btCollisionShape* collisionShape = aBody.convex ? static_cast<btCollisionShape*>(aBody.convex.get())
                                                    : static_cast<btCollisionShape*>(aBody.scaledMesh.get());
    aBody.object.setCollisionShape(collisionShape);
    return true;
}

// Keeps the nearest hit per collider, at most aHits.size() of them, sorted by distance then
// by entry order; allocates nothing.
// [SECTION] Callbacks

struct PhysicsWorld::Impl::AllHitsCallback : btCollisionWorld::RayResultCallback
{
    std::span<RaycastHit> hits;
    std::size_t count = 0;
    std::uint32_t layerMask;
    QueryTriggers triggers;
    const Collider* ignore;
    Vector3 origin;
    Vector3 direction;
    float length;

    AllHitsCallback(std::span<RaycastHit> aHits, std::uint32_t aLayerMask, QueryTriggers aTriggers,
                    const Collider* aIgnore, const Vector3& aOrigin, const Vector3& aDirection, float aLength)
        : hits(aHits), layerMask(aLayerMask), triggers(aTriggers), ignore(aIgnore), origin(aOrigin),
          direction(aDirection), length(aLength)
    {
    }

    bool needsCollision(btBroadphaseProxy* aProxy) const override
    {
        return Accepts(BodyOf(static_cast<const btCollisionObject*>(aProxy->m_clientObject)), layerMask,
                       triggers, ignore);
    }

    static bool Before(float aDistance, std::uint64_t aSerial, const RaycastHit& aOther,
                       std::uint64_t aOtherSerial)
    {
        return aDistance < aOther.distance || (aDistance == aOther.distance && aSerial < aOtherSerial);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& aResult, bool aNormalInWorldSpace) override;

    std::uint64_t SerialAt(std::size_t aIndex) const { return SerialOf(*hits[aIndex].collider); }
};

btScalar PhysicsWorld::Impl::AllHitsCallback::addSingleResult(btCollisionWorld::LocalRayResult& aResult,
                                                              bool aNormalInWorldSpace)
{
    const PhysicsBody& body = *BodyOf(aResult.m_collisionObject);
    const float distance = aResult.m_hitFraction * length;
    // Bullet reports each mesh triangle the ray crosses; one hit per collider, the nearest.
    for (std::size_t i = 0; i < count; ++i)
        if (hits[i].collider == body.owner)
        {
            if (hits[i].distance <= distance)
                return aResult.m_hitFraction;
            std::move(hits.begin() + static_cast<std::ptrdiff_t>(i + 1),
                      hits.begin() + static_cast<std::ptrdiff_t>(count),
                      hits.begin() + static_cast<std::ptrdiff_t>(i));
            --count;
            break;
        }
    if (count == hits.size() && !Before(distance, body.serial, hits[count - 1], SerialAt(count - 1)))
        return aResult.m_hitFraction;

    RaycastHit hit;
    hit.collider = body.owner;
    hit.distance = distance;
    hit.point = origin + direction * distance;
    const Vector3 normal =
        aNormalInWorldSpace
            ? FromBt(aResult.m_hitNormalLocal)
            : FromBt(aResult.m_collisionObject->getWorldTransform().getBasis() * aResult.m_hitNormalLocal);
    hit.normal = FacingNormal(normal, direction);
    if (body.scaledMesh && aResult.m_localShapeInfo != nullptr)
        MeshHit(body, aResult.m_localShapeInfo->m_triangleIndex, hit.point, direction, hit);

    std::size_t at = count < hits.size() ? count : count - 1;
    while (at > 0 && Before(distance, body.serial, hits[at - 1], SerialAt(at - 1)))
    {
        hits[at] = hits[at - 1];
        --at;
    }
    hits[at] = hit;
    if (count < hits.size())
        ++count;
    // Once full, nothing beyond the farthest kept hit can get in.
    if (count == hits.size())
        m_closestHitFraction = hits[count - 1].distance / length;
    m_collisionObject = aResult.m_collisionObject;
    return aResult.m_hitFraction;
}

struct PhysicsWorld::Impl::ClosestSweepCallback : btCollisionWorld::ConvexResultCallback
{
    std::uint32_t layerMask;
    QueryTriggers triggers;
    const Collider* ignore;
    const btCollisionObject* hitObject = nullptr;
    Vector3 point{0};
    Vector3 normal{0};

    ClosestSweepCallback(std::uint32_t aLayerMask, QueryTriggers aTriggers, const Collider* aIgnore)
        : layerMask(aLayerMask), triggers(aTriggers), ignore(aIgnore)
    {
    }

    bool needsCollision(btBroadphaseProxy* aProxy) const override
    {
        return Accepts(BodyOf(static_cast<const btCollisionObject*>(aProxy->m_clientObject)), layerMask,
                       triggers, ignore);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& aResult, bool aNormalInWorldSpace) override
    {
        m_closestHitFraction = aResult.m_hitFraction;
        hitObject = aResult.m_hitCollisionObject;
        point = FromBt(aResult.m_hitPointLocal);
        normal = aNormalInWorldSpace
                     ? FromBt(aResult.m_hitNormalLocal)
                     : FromBt(hitObject->getWorldTransform().getBasis() * aResult.m_hitNormalLocal);
        return aResult.m_hitFraction;
    }
};

struct PhysicsWorld::Impl::DeepestContactCallback : btCollisionWorld::ContactResultCallback
{
    std::uint32_t layerMask;
    const Collider* ignore;
    const btCollisionObject* probe;
    float deepest = 0;
    Vector3 push{0};

    DeepestContactCallback(std::uint32_t aLayerMask, const Collider* aIgnore, const btCollisionObject& aProbe)
        : layerMask(aLayerMask), ignore(aIgnore), probe(&aProbe)
    {
    }

    bool needsCollision(btBroadphaseProxy* aProxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(aProxy->m_clientObject);
        return object != probe && Accepts(BodyOf(object), layerMask, QueryTriggers::Ignore, ignore);
    }

    btScalar addSingleResult(btManifoldPoint& aPoint, const btCollisionObjectWrapper* aObject0, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        const float distance = aPoint.getDistance();
        if (distance < deepest)
        {
            deepest = distance;
            // The normal points from the second object to the first.
            const Vector3 normal = FromBt(aPoint.m_normalWorldOnB);
            push = aObject0->getCollisionObject() == probe ? normal : -normal;
        }
        return 0;
    }
};

struct PhysicsWorld::Impl::TriggerOverlapCallback : btCollisionWorld::ContactResultCallback
{
    const btCollisionObject* mover;
    std::uint64_t moverSerial;
    std::vector<Pair>* pairs;

    TriggerOverlapCallback(const PhysicsBody& aMover, std::vector<Pair>& aPairs)
        : mover(&aMover.object), moverSerial(aMover.serial), pairs(&aPairs)
    {
    }

    bool needsCollision(btBroadphaseProxy* aProxy) const override
    {
        const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(aProxy->m_clientObject));
        return body != nullptr && &body->object != mover && body->inBullet && IsTrigger(*body);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* aObject0, int, int,
                             const btCollisionObjectWrapper* aObject1, int, int) override
    {
        const btCollisionObject* other = aObject0->getCollisionObject() == mover
                                             ? aObject1->getCollisionObject()
                                             : aObject0->getCollisionObject();
        const std::uint64_t trigger = BodyOf(other)->serial;
        if (pairs->empty() || pairs->back().trigger != trigger || pairs->back().mover != moverSerial)
            pairs->push_back({trigger, moverSerial});
        return 0;
    }
};

// Bullet grows its trees one leaf at a time and only tidies them a little per step, so a tree
// filled by a level load stays deep and every query pays for it. A tree that grew by a quarter
// (at least 256 leaves) since it was last rebuilt is rebuilt top-down: a few milliseconds at 30 000
// colliders, once after the load and again when the resting colliders settle into the other tree.
void PhysicsWorld::Impl::RebuildGrownTrees()
{
    for (std::size_t i = 0; i < leavesAtRebuild.size(); ++i)
    {
        btDbvt& tree = broadphase.m_sets[i];
        int& before = leavesAtRebuild[i];
        before = std::min(before, tree.m_leaves);
        if (tree.m_leaves - before >= std::max(256, before / 4))
        {
            tree.optimizeTopDown();
            before = tree.m_leaves;
        }
    }
}

// [SECTION] Triggers

void PhysicsWorld::Impl::UpdateTriggers()
{
    overlaps.clear();
    for (PhysicsBody* body : controllers)
        if (body->inBullet)
        {
            TriggerOverlapCallback callback(*body, overlaps);
            world.contactTest(&body->object, callback);
        }
    std::sort(overlaps.begin(), overlaps.end());
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());

    std::set_difference(overlaps.begin(), overlaps.end(), inside.begin(), inside.end(),
                        std::back_inserter(entered));
    inside.swap(overlaps);
}

void PhysicsWorld::Impl::RaiseTriggerEnter(const Pair& aPair)
{
    for (std::size_t i = 0;; ++i)
    {
        PhysicsBody* trigger = Find(aPair.trigger);
        PhysicsBody* mover = Find(aPair.mover);
        if (trigger == nullptr || mover == nullptr || !trigger->inBullet || !mover->inBullet)
            return;
        const auto& components = trigger->owner->Object().Components();
        if (i >= components.size())
            return;
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled() || component.IsDestroyed())
            continue;
        try
        {
            component.OnTriggerEnter(*mover->owner);
        }
        catch (const std::exception& e)
        {
            EngineLog::Write(LogSeverity::Error,
                             "OnTriggerEnter of `" + component.GetType().name + "` on `" +
                                 component.Object().Name() + "` failed: " + e.what(),
                             &component);
        }
    }
}

// [SECTION] Colliders

PhysicsWorld::PhysicsWorld(World& aWorld) : _impl(std::make_unique<Impl>()), _world(&aWorld)
{
    if (Of(aWorld) != nullptr)
    {
        EngineLog::Error("Physics: this world already has a physics world; the new one stays empty.");
        _world = nullptr;
        return;
    }
    LiveInstances<PhysicsWorld>::Of().Add(this);
    _stepHook = FrameHooks::Add(FrameStage::PhysicsStep, [this] { Simulate(); });
    _triggerHook = FrameHooks::Add(FrameStage::TriggerEvents, [this] { RaiseTriggerEvents(); });
    std::vector<Collider*> existing;
    for (std::size_t s = 0; s < aWorld.SceneCount(); ++s)
    {
        const Scene& scene = aWorld.GetSceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r)
            scene.Root(r).GetComponentsInChildren(existing);
    }
    for (Collider* collider : existing)
        if (collider->IsActiveAndEnabled() && collider->_world == nullptr)
            Add(*collider);
}

PhysicsWorld::PhysicsWorld(StandIn) : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld()
{
    if (_stepHook != 0)
    {
        FrameHooks::Remove(_stepHook);
        FrameHooks::Remove(_triggerHook);
    }
    LiveInstances<PhysicsWorld>::Of().Remove(this);
    for (Impl::Entry& entry : _impl->bodies)
        if (PhysicsBody* body = entry.body.get())
        {
            _impl->TakeOut(*body);
            const_cast<Transform*>(body->transform)->RemoveWatcher();
            body->owner->_world = nullptr;
            body->owner->_body = nullptr;
        }
}

PhysicsWorld* PhysicsWorld::Of(const World& aWorld)
{
    for (PhysicsWorld* physics : LiveInstances<PhysicsWorld>::Of().Items())
        if (physics->_world == &aWorld)
            return physics;
    return nullptr;
}

PhysicsWorld& PhysicsWorld::Current()
{
    if (World* world = World::CurrentOrNull())
        if (PhysicsWorld* physics = Of(*world))
            return *physics;
    static bool reported = false;
    if (!reported)
    {
        reported = true;
        EngineLog::Error("Physics: the current world has no physics world; queries find nothing.");
    }
    static PhysicsWorld standIn{StandIn{}};
    return standIn;
}

std::uint64_t PhysicsWorld::SerialOf(const Collider& aCollider)
{
    return aCollider._body->serial;
}

void PhysicsWorld::Add(Collider& aCollider)
{
    if (aCollider._world != nullptr)
        return;
    auto body = std::make_unique<PhysicsBody>();
    body->owner = &aCollider;
    body->transform = &aCollider.GetTransform();
    body->serial = _impl->nextSerial++;
    body->isController = aCollider.GetType().IsA(CharacterController::StaticType());
    body->object.setUserPointer(body.get());
    if (body->isController)
        body->object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    aCollider._world = this;
    aCollider._body = body.get();
    PhysicsBody& added = *body;
    added.slot = _impl->bodies.size();
    _impl->StartWatching(added);
    Enlist(_impl->fresh, added, &PhysicsBody::freshSlot);
    if (added.isController)
        Enlist(_impl->controllers, added, &PhysicsBody::controllerSlot);
    _impl->bodies.push_back({added.serial, std::move(body)});
    _impl->Sync(added);
}

void PhysicsWorld::Remove(Collider& aCollider)
{
    PhysicsBody* body = aCollider._body;
    aCollider._world = nullptr;
    aCollider._body = nullptr;
    if (body == nullptr)
        return;
    _impl->TakeOut(*body);
    _impl->StopWatching(*body);
    Delist(_impl->fresh, *body, &PhysicsBody::freshSlot);
    Delist(_impl->changed, *body, &PhysicsBody::changedSlot);
    Delist(_impl->controllers, *body, &PhysicsBody::controllerSlot);
    _impl->bodies[body->slot].body.reset();
    ++_impl->holes;
    if (_impl->holes == _impl->bodies.size())
    {
        _impl->bodies.clear();
        _impl->holes = 0;
    }
    else if (_impl->holes > 16 && _impl->holes * 2 > _impl->bodies.size())
        _impl->CloseHoles();
}

void PhysicsWorld::ShapeChanged(Collider& aCollider)
{
    if (aCollider._body != nullptr)
        Enlist(_impl->changed, *aCollider._body, &PhysicsBody::changedSlot);
}

bool PhysicsWorld::IsBuilt(const Collider& aCollider) const
{
    return aCollider._body != nullptr && aCollider._body->inBullet;
}

void PhysicsWorld::Refresh(Collider& aCollider)
{
    if (aCollider._body != nullptr)
        _impl->Sync(*aCollider._body);
}

void PhysicsWorld::SyncTransforms()
{
    _impl->SyncAll();
}

void PhysicsWorld::Step([[maybe_unused]] float aFixedDeltaTime)
{
    Simulate();
    RaiseTriggerEvents();
}

void PhysicsWorld::Simulate()
{
    if (_impl->raising)
    {
        EngineLog::Warning("Physics: a step was asked for from inside a trigger handler; ignored.");
        return;
    }
    // New colliders, the ones whose shape was edited and the ones that moved: never all of them.
    _impl->SyncList(_impl->fresh);
    _impl->SyncList(_impl->changed);
    _impl->SyncMoved();
    ClearList(_impl->fresh, &PhysicsBody::freshSlot);
    ClearList(_impl->changed, &PhysicsBody::changedSlot);
    _impl->broadphase.calculateOverlappingPairs(&_impl->dispatcher);
    _impl->RebuildGrownTrees();
    _impl->UpdateTriggers();
}

void PhysicsWorld::RaiseTriggerEvents()
{
    if (_impl->raising)
        return;
    _impl->raising = true;
    std::vector<Impl::Pair> entered;
    entered.swap(_impl->entered);
    // Handlers may switch colliders on and off; every call looks both up again.
    for (const Impl::Pair& pair : entered)
        _impl->RaiseTriggerEnter(pair);
    entered.clear();
    if (_impl->entered.empty())
        _impl->entered.swap(entered); // keep the capacity
    _impl->raising = false;
}

// [SECTION] Queries

std::size_t PhysicsWorld::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                                  std::uint32_t aLayerMask, std::span<RaycastHit> aHits,
                                  QueryTriggers aTriggers, const Collider* aIgnore)
{
    const float length = glm::length(aDirection);
    if (aHits.empty() || !IsFinite(aOrigin) || !(length > 0) || !std::isfinite(length) || !(aMaxDistance > 0))
        return 0;
    const float distance = std::min(aMaxDistance, MaxRayDistance);
    const Vector3 direction = aDirection / length;
    _impl->SyncMoved();
    Impl::AllHitsCallback callback(aHits, aLayerMask, aTriggers, aIgnore, aOrigin, direction, distance);
    _impl->world.rayTest(ToBt(aOrigin), ToBt(aOrigin + direction * distance), callback);
    return callback.count;
}

bool PhysicsWorld::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                           std::uint32_t aLayerMask, RaycastHit& aHit, QueryTriggers aTriggers,
                           const Collider* aIgnore)
{
    return Raycast(aOrigin, aDirection, aMaxDistance, aLayerMask, std::span<RaycastHit>(&aHit, 1), aTriggers,
                   aIgnore) == 1;
}

bool PhysicsWorld::CapsuleCast(const Vector3& aPoint1, const Vector3& aPoint2, float aRadius,
                               const Vector3& aDirection, float aMaxDistance, std::uint32_t aLayerMask,
                               RaycastHit& aHit, QueryTriggers aTriggers, const Collider* aIgnore)
{
    const float length = glm::length(aDirection);
    if (!IsFinite(aPoint1) || !IsFinite(aPoint2) || !(aRadius > 0) || !std::isfinite(aRadius) ||
        !(length > 0) || !std::isfinite(length) || !(aMaxDistance > 0) || !std::isfinite(aMaxDistance))
        return false;
    const Vector3 direction = aDirection / length;
    _impl->SyncMoved();
    CapsulePose capsule(aPoint1, aPoint2, aRadius);
    btTransform to = capsule.pose;
    to.setOrigin(capsule.pose.getOrigin() + ToBt(direction * aMaxDistance));
    Impl::ClosestSweepCallback callback(aLayerMask, aTriggers, aIgnore);
    _impl->world.convexSweepTest(&capsule.shape, capsule.pose, to, callback);
    if (callback.hitObject == nullptr)
        return false;
    aHit = RaycastHit{};
    aHit.collider = BodyOf(callback.hitObject)->owner;
    aHit.distance = callback.m_closestHitFraction * aMaxDistance;
    aHit.point = callback.point;
    aHit.normal = FacingNormal(callback.normal, direction);
    return true;
}

bool PhysicsWorld::ComputeCapsulePenetration(const Vector3& aPoint1, const Vector3& aPoint2, float aRadius,
                                             std::uint32_t aLayerMask, const Collider* aIgnore,
                                             Vector3& aDirection, float& aDistance)
{
    if (!IsFinite(aPoint1) || !IsFinite(aPoint2) || !(aRadius > 0) || !std::isfinite(aRadius))
        return false;
    _impl->SyncMoved();
    CapsulePose capsule(aPoint1, aPoint2, aRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule.shape);
    probe.setWorldTransform(capsule.pose);
    Impl::DeepestContactCallback callback(aLayerMask, aIgnore, probe);
    _impl->world.contactTest(&probe, callback);
    if (!(callback.deepest < 0))
        return false;
    aDirection = Math::SafeNormalize(callback.push);
    aDistance = -callback.deepest;
    return glm::dot(aDirection, aDirection) > 0;
}

std::size_t PhysicsWorld::ColliderCount() const
{
    return _impl->bodies.size() - _impl->holes;
}

std::size_t PhysicsWorld::BuiltColliderCount() const
{
    return _impl->builtCount;
}
} // namespace Platform
