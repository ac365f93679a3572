#include "platform/physics/CharacterController.h"

#include "platform/log/EngineLog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Platform::CharacterController, "CharacterController",
                     PLATFORM_FIELD_AS("radius", _radius), PLATFORM_FIELD_AS("height", _height),
                     PLATFORM_FIELD(stepOffset), PLATFORM_FIELD(slopeLimit), PLATFORM_FIELD(skinWidth))

namespace Platform
{
namespace
{
constexpr int Iterations = 4;
// Room left after each contact, so that the next sweep starts clear of the surface.
constexpr float Separation = 0.002f;
constexpr float MinMove = 1e-5f;
constexpr float MinSkin = 0.001f;
constexpr float FaceProbeInset = 0.01f;
constexpr float FaceProbeHeight = 0.3f;

bool IsFinite(const Vector3& aValue)
{
    return std::isfinite(aValue.x) && std::isfinite(aValue.y) && std::isfinite(aValue.z);
}

float NonNegative(float aValue)
{
    return aValue > 0 && std::isfinite(aValue) ? aValue : 0.0f;
}

// One attempt at a move, from a start centre: lift, slide sideways, settle down.
class Mover
{
public:
    Mover(PhysicsWorld& aPhysics, const CharacterController& aSelf, const Vector3& aCentre, float aRadius,
          float aHalfSegment, float aSkin, float aWalkableCos, float aStepOffset)
        : centre(aCentre), _physics(&aPhysics), _self(&aSelf), _radius(aRadius), _half(aHalfSegment),
          _skin(aSkin), _walkableCos(aWalkableCos), _stepOffset(aStepOffset)
    {
    }

    Vector3 centre;
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
    bool steepLanding = false; // settling met a surface too steep to stand on

    void Depenetrate()
    {
        for (int i = 0; i < Iterations; ++i)
        {
            Vector3 direction;
            float distance = 0;
            if (!_physics->ComputeCapsulePenetration(Bottom(), Top(), _radius, Layers::All, _self, direction,
                                                     distance))
                return;
            centre += direction * (distance + Separation);
        }
    }

    void Run(const Vector3& aSide, float aUp, float aDown, float aStep)
    {
        _stepTop = centre.y - _half - _radius + _stepOffset;
        const float lifted = Lift(aUp + aStep, aUp > 0);
        Slide(aSide);
        Settle(aDown + std::max(lifted - aUp, 0.0f));
    }

private:
    Vector3 Bottom() const { return centre - Vector3(0, _half, 0); }
    Vector3 Top() const { return centre + Vector3(0, _half, 0); }
    bool Walkable(const Vector3& aNormal) const { return aNormal.y >= _walkableCos; }

    bool Cast(const Vector3& aDirection, float aDistance, RaycastHit& aHit) const
    {
        return _physics->CapsuleCast(Bottom(), Top(), _radius + _skin, aDirection, aDistance, Layers::All,
                                     aHit, QueryTriggers::Ignore, _self);
    }

    void MoveToContact(const Vector3& aDirection, const RaycastHit& aHit)
    {
        centre += aDirection * aHit.distance + aHit.normal * Separation;
    }

    // One sweep of a move taken in several: false when the move is over (too short to matter, or
    // nothing in the way, and then all of aRemaining is taken); otherwise aHit is the first
    // contact along aDirection within aLength.
    bool Sweep(const Vector3& aRemaining, Vector3& aDirection, float& aLength, RaycastHit& aHit)
    {
        aLength = glm::length(aRemaining);
        if (aLength < MinMove)
            return false;
        aDirection = aRemaining / aLength;
        if (!Cast(aDirection, aLength, aHit))
        {
            centre += aRemaining;
            return false;
        }
        return true;
    }

    // What a sweep of aLength stopped after aDistance has left, along the surface of aNormal.
    static Vector3 Deflect(const Vector3& aDirection, float aLength, float aDistance, const Vector3& aNormal)
    {
        const Vector3 rest = aDirection * std::max(aLength - aDistance, 0.0f);
        return rest - aNormal * glm::dot(rest, aNormal);
    }

    // Straight up; returns how far it got.
    float Lift(float aDistance, bool aCountAbove)
    {
        if (aDistance < MinMove)
            return 0;
        const Vector3 up(0, 1, 0);
        RaycastHit hit;
        if (!Cast(up, aDistance, hit))
        {
            centre += up * aDistance;
            return aDistance;
        }
        const float before = centre.y;
        MoveToContact(up, hit);
        if (aCountAbove)
            flags = flags | CollisionFlags::Above;
        return std::max(centre.y - before, 0.0f);
    }

    // Along the ground plane; walls and too-steep slopes are slid along horizontally, walkable
    // slopes along their surface.
    void Slide(const Vector3& aMotion)
    {
        Vector3 remaining = aMotion;
        for (int i = 0; i < Iterations; ++i)
        {
            Vector3 direction;
            float length = 0;
            RaycastHit hit;
            if (!Sweep(remaining, direction, length, hit))
                return;
            MoveToContact(direction, hit);
            Vector3 normal = hit.normal;
            // A slanted contact above the reach of a step is the edge of something too high to
            // walk onto, however the normal leans.
            if (!Walkable(normal) || hit.point.y > _stepTop)
            {
                flags = flags | (normal.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides);
                normal = Math::SafeNormalize(Vector3(normal.x, 0, normal.z));
                if (glm::dot(normal, normal) == 0)
                    return;
            }
            remaining = Deflect(direction, length, hit.distance, normal);
            // Never bounce back out of a corner.
            if (glm::dot(remaining, aMotion) <= 0)
                return;
        }
    }

    // Down onto what is below; slides down slopes too steep to stand on.
    void Settle(float aDistance)
    {
        Vector3 remaining(0, -aDistance, 0);
        for (int i = 0; i < Iterations; ++i)
        {
            Vector3 direction;
            float length = 0;
            RaycastHit hit;
            if (!Sweep(remaining, direction, length, hit))
                return;
            centre += direction * hit.distance;
            flags = flags | CollisionFlags::Below;
            // Landing on the round part above a step's reach means sliding off an edge.
            if ((Walkable(hit.normal) || RestsOnWalkableFace(hit)) && hit.point.y <= _stepTop)
            {
                // Straight up, not along a slope's normal, or standing still would creep downhill.
                centre.y += Separation;
                grounded = true;
                return;
            }
            centre += hit.normal * Separation;
            steepLanding = true;
            remaining = Deflect(direction, length, hit.distance, hit.normal);
        }
    }

    // Where the round bottom rests on an edge (a step's lip, a ramp's foot) the contact normal
    // is slanted; what decides is the face beyond the edge, found by a short ray down.
    bool RestsOnWalkableFace(const RaycastHit& aContact) const
    {
        const Vector3 outward =
            Math::SafeNormalize(Vector3(aContact.point.x - centre.x, 0, aContact.point.z - centre.z));
        const Vector3 origin = aContact.point + outward * FaceProbeInset + Vector3(0, FaceProbeHeight, 0);
        RaycastHit face;
        return _physics->Raycast(origin, Vector3(0, -1, 0), 2 * FaceProbeHeight, Layers::All, face,
                                 QueryTriggers::Ignore, _self) &&
               Walkable(face.normal);
    }

    PhysicsWorld* _physics;
    const CharacterController* _self;
    float _radius;
    float _half;
    float _skin;
    float _walkableCos;
    float _stepOffset;
    float _stepTop = 0;
};
} // namespace

void CharacterController::SetRadius(float aRadius)
{
    _radius = aRadius;
    ShapeChanged();
}

void CharacterController::SetHeight(float aHeight)
{
    _height = aHeight;
    ShapeChanged();
}

Vector3 CharacterController::WorldCenter() const
{
    return GetTransform().TransformPoint(Center());
}

ColliderShape CharacterController::Shape() const
{
    return ColliderShape::Capsule(Center(), _radius, _height);
}

CollisionFlags CharacterController::Move(const Vector3& aMotion)
{
    if (!IsFinite(aMotion))
    {
        EngineLog::Warning("CharacterController on `" + Object().Name() +
                           "`: a non-finite motion was ignored.");
        return CollisionFlags::None;
    }
    if (!IsActiveAndEnabled())
    {
        EngineLog::Warning("CharacterController on `" + Object().Name() + "` is disabled; Move was ignored.");
        return CollisionFlags::None;
    }
    PhysicsWorld* physics = GetPhysicsWorld();
    if (physics == nullptr || !IsInWorld())
    {
        EngineLog::Warning("CharacterController on `" + Object().Name() +
                           "` is not in a physics world; Move was ignored.");
        return CollisionFlags::None;
    }

    Transform& transform = GetTransform();
    const Vector3 scale = glm::abs(transform.LossyScale());
    const float capsuleRadius = _radius * std::max(scale.x, scale.z);
    const float half = std::max(_height * scale.y * 0.5f - capsuleRadius, 0.0f);
    const float skin = std::max(NonNegative(skinWidth), MinSkin);
    const float walkableCos =
        std::cos(Math::Clamp(std::isfinite(slopeLimit) ? slopeLimit : 0.0f, 0.0f, 90.0f) * Math::Deg2Rad) -
        1e-4f;
    const Vector3 start = transform.TransformPoint(Center());

    Mover clear(*physics, *this, start, capsuleRadius, half, skin, walkableCos, NonNegative(stepOffset));
    clear.Depenetrate();
    const Vector3 side(aMotion.x, 0, aMotion.z);
    const float up = std::max(aMotion.y, 0.0f);
    const float down = std::max(-aMotion.y, 0.0f);
    const float step = _grounded && glm::length(side) > MinMove ? NonNegative(stepOffset) : 0.0f;

    Mover mover = clear;
    mover.Run(side, up, down, step);
    // A step that comes down on a slope too steep to stand on is no step: walk without lifting,
    // so that the slope stops the walk as a wall does.
    if (step > 0 && mover.steepLanding)
    {
        mover = clear;
        mover.Run(side, up, down, 0);
    }

    transform.SetPosition(transform.Position() + (mover.centre - start));
    _grounded = mover.grounded;
    _flags = mover.flags;
    return _flags;
}
} // namespace Platform
