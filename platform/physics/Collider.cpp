/*
 * Connects a collider to the physics world and describes its shape as a plain value. Enabling
 * registers it through PhysicsWorld::Add, which sets _world; disabling or destroying it goes
 * through Remove, which clears _world again. The calls in between forward to that world and do
 * nothing while _world is null. The world compares the last built ColliderShape with a fresh one
 * to decide whether to rebuild.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <bit>

PLATFORM_DEFINE_TYPE(Platform::Collider, "Collider", PLATFORM_FIELD_AS("center", _center),
                     PLATFORM_FIELD(isTrigger))

namespace Platform
{
namespace
{
// Comparing bits makes a NaN equal to itself; 0.0 and -0.0 count as different, which costs no more
// than an extra rebuild.
bool Same(float aA, float aB)
{
    return std::bit_cast<std::uint32_t>(aA) == std::bit_cast<std::uint32_t>(aB);
}
bool Same(const Vector3& aA, const Vector3& aB)
{
    return Same(aA.x, aB.x) && Same(aA.y, aB.y) && Same(aA.z, aB.z);
}
} // namespace

ColliderShape ColliderShape::Box(const Vector3& aCenter, const Vector3& aSize)
{
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.center = aCenter;
    shape.size = aSize;
    return shape;
}

ColliderShape ColliderShape::Sphere(const Vector3& aCenter, float aRadius)
{
    ColliderShape shape;
    shape.kind = Kind::Sphere;
    shape.center = aCenter;
    shape.radius = aRadius;
    return shape;
}

ColliderShape ColliderShape::Capsule(const Vector3& aCenter, float aRadius, float aHeight)
{
    ColliderShape shape;
    shape.kind = Kind::Capsule;
    shape.center = aCenter;
    shape.radius = aRadius;
    shape.height = aHeight;
    return shape;
}

bool ColliderShape::operator==(const ColliderShape& aOther) const
{
    // The mesh is compared by address, so new triangles in the same CollisionMesh show only
    // through meshVersion.
    return kind == aOther.kind && Same(center, aOther.center) && Same(size, aOther.size) &&
           Same(radius, aOther.radius) && Same(height, aOther.height) && mesh == aOther.mesh &&
           meshVersion == aOther.meshVersion;
}

Collider::~Collider()
{
    // The world's body points back at this collider, so it must go first; after OnDisable _world
    // is already null.
    if (_world != nullptr)
        _world->Remove(*this);
}

void Collider::SetCenter(const Vector3& aCenter)
{
    _center = aCenter;
    ShapeChanged();
}

void Collider::ShapeChanged()
{
    // Queues the collider once, however many setters run before the step.
    if (_world != nullptr)
        _world->ShapeChanged(*this);
}

bool Collider::IsInWorld() const
{
    // Can be false while _world is set: an unusable shape stays registered without being in the
    // collision world.
    return _world != nullptr && _world->IsBuilt(*this);
}

void Collider::Refresh()
{
    if (_world != nullptr)
        _world->Refresh(*this);
}

int Collider::Layer() const
{
    return Object().Layer();
}

const std::string& Collider::Tag() const
{
    return Object().Tag();
}

bool Collider::CompareTag(std::string_view aTag) const
{
    return Object().CompareTag(aTag);
}

void Collider::OnEnable()
{
    // A world without physics yet is fine: the physics world picks us up when it is made.
    if (PhysicsWorld* physics = PhysicsWorld::Of(Object().GetScene()->GetWorld()))
        physics->Add(*this);
}

void Collider::OnDisable()
{
    if (_world != nullptr)
        _world->Remove(*this);
}
} // namespace Platform
