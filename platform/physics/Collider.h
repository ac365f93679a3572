#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform
{
struct CollisionMesh;
class PhysicsWorld;
struct PhysicsBody;

/// What a collider asks the physics world to build, in its object's local space before scale.
/// The world compares it when it syncs, so changed fields take effect at the next step.
struct ColliderShape
{
    enum class Kind
    {
        Box,
        Sphere,
        Capsule, // along local y; height includes both caps
        Mesh
    };

    Kind kind = Kind::Box;
    Vector3 center{0};
    Vector3 size{0};  // Box: full edge lengths
    float radius = 0; // Sphere, Capsule
    float height = 0; // Capsule
    const CollisionMesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;

    /// A box of full edge lengths aSize.
    static ColliderShape Box(const Vector3& aCenter, const Vector3& aSize);
    static ColliderShape Sphere(const Vector3& aCenter, float aRadius);
    /// A capsule along local y (the capsule collider's and the character controller's shape).
    static ColliderShape Capsule(const Vector3& aCenter, float aRadius, float aHeight);

    /// Bit for bit, so that a field left at NaN does not look changed at every sync.
    bool operator==(const ColliderShape& aOther) const;
};

/// Base of every collider. While enabled on an active object it is part of the physics world of
/// its object's world: ray casts, sweeps and triggers see it on its object's layer, with its
/// object's tag. Disabling the component or deactivating the object takes it out at once.
/// Shapes with no volume are reported with the object's name and stay out until fixed.
/// Shape fields change through setters, which tell the physics world, so that its step looks at
/// the edited colliders only (isTrigger is read as it stands, so it stays a plain field).
class Collider : public Component
{
    PLATFORM_COMPONENT(Collider, Component)

public:
    /// A trigger volume: reports entering character controllers and blocks nothing.
    bool isTrigger = false;

    Collider() = default;
    ~Collider() override;

    /// Offset of the shape's centre from the object's origin, in local space.
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& aCenter);

    /// Taking part in a physics world with a usable shape, as of the last sync.
    bool IsInWorld() const;
    /// Applies edits of the shape fields now rather than at the next physics step.
    void Refresh();
    /// The physics world it is registered with (even while its shape is unusable), or null.
    PhysicsWorld* GetPhysicsWorld() const { return _world; }
    int Layer() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view aTag) const;

    virtual ColliderShape Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Called by the setters of shape fields: the world rebuilds the shape at its next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vector3 _center{0};
    PhysicsWorld* _world = nullptr;
    PhysicsBody* _body = nullptr;
};
} // namespace Platform
