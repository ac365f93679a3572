#pragma once

#include "platform/physics/Collider.h"

namespace Platform
{
/// Where the last Move touched something.
enum class CollisionFlags : unsigned
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4
};

inline CollisionFlags operator|(CollisionFlags aA, CollisionFlags aB)
{
    return static_cast<CollisionFlags>(static_cast<unsigned>(aA) | static_cast<unsigned>(aB));
}
inline bool HasFlag(CollisionFlags aFlags, CollisionFlags aFlag)
{
    return (static_cast<unsigned>(aFlags) & static_cast<unsigned>(aFlag)) != 0;
}

/// An upright capsule moved by code: Move sweeps it through the world, sliding along what it
/// hits, climbing steps up to stepOffset and walkable slopes up to slopeLimit. It is a collider
/// too: rays and other controllers hit it, and it sets off triggers (it never is one itself).
/// It ignores trigger volumes when moving, and keeps skinWidth between itself and surfaces.
class CharacterController : public Collider
{
    PLATFORM_COMPONENT(CharacterController, Collider)

public:
    /// Scaled by the larger of the object's x and z scales.
    float Radius() const { return _radius; }
    void SetRadius(float aRadius);
    /// End to end, both caps included; scaled by the object's y scale.
    float Height() const { return _height; }
    void SetHeight(float aHeight);
    /// Highest ledge it walks onto without being lifted.
    float stepOffset = 0.3f;
    /// Steepest walkable slope, in degrees; steeper surfaces act as walls.
    float slopeLimit = 45.0f;
    /// Gap kept between the capsule and what it rests on or slides along.
    float skinWidth = 0.08f;

    /// Moves by aMotion (world units) as far as the world allows. A disabled controller, or one
    /// outside any physics world, stays put; a motion with a non-finite component is ignored
    /// with a warning.
    CollisionFlags Move(const Vector3& aMotion);
    /// The last Move ended standing on a walkable surface.
    bool IsGrounded() const { return _grounded; }
    CollisionFlags Flags() const { return _flags; }
    /// Centre of the capsule in world space.
    Vector3 WorldCenter() const;

    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _grounded = false;
    CollisionFlags _flags = CollisionFlags::None;
};
} // namespace Platform
