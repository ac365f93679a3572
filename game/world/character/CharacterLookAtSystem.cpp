/*
 * Turns each character's model a little further every frame. The wanted direction starts as the
 * walking velocity and is replaced by the direction to the look target while that one holds. A
 * target that is gone or too far is cleared, and the same pass already turns the model by its
 * velocity. Slerp supplies the partial turn, and the result is rebuilt as a look rotation.
 */
#include "game/world/character/CharacterLookAtSystem.h"

#include "platform/time/Time.h"

#include <cmath>

namespace Verdalune
{
using Platform::Vector3;

Vector3 CharacterLookAtSystem::Slerp(const Vector3& aFrom, const Vector3& aTo, float aT)
{
    const float t = Platform::Math::Clamp01(aT);
    const float fromLength = glm::length(aFrom);
    const float toLength = glm::length(aTo);
    // A vector of almost no length has no direction to rotate, so plain linear interpolation is
    // used.
    if (fromLength < 1e-6f || toLength < 1e-6f)
        return aFrom + (aTo - aFrom) * t;
    const Vector3 from = aFrom / fromLength;
    const Vector3 to = aTo / toLength;
    const float cosine = Platform::Math::Clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float length = fromLength + (toLength - fromLength) * t;
    // Nearly parallel directions give a cross product too short to serve as an axis, while a
    // straight blend is practically the same as the arc.
    if (cosine > 0.99999f)
        return glm::normalize(from + (to - from) * t) * length;
    Vector3 axis = glm::cross(from, to);
    // Only opposite directions still get here without an axis. The double cross product yields the
    // part of world up perpendicular to from; if from is itself vertical, the x axis is used.
    if (glm::length(axis) < 1e-6f)
    {
        axis = glm::cross(from, Vector3(0, 1, 0));
        axis = glm::length(axis) < 1e-6f ? Vector3(1, 0, 0) : glm::cross(axis, from);
    }
    // With turnSpeed 8 and a frame of 1/60 s, t is about 0.133, so a 90 degree gap closes by 12
    // degrees.
    const float angle = std::acos(cosine) * t * Platform::Math::Rad2Deg;
    return (Platform::Math::AngleAxis(angle, axis) * from) * length;
}

void CharacterLookAtSystem::Execute()
{
    ForEachNode([this](CharacterLookAtNode& aNode) { UpdateNode(aNode); });
}

void CharacterLookAtSystem::UpdateNode(CharacterLookAtNode& aNode)
{
    CharacterLookAt& lookAt = *aNode.LookAt;
    if (lookAt.model == nullptr)
        return;
    Platform::Transform& model = lookAt.model->GetTransform();
    Vector3 f = aNode.Movement->horizontalVelocity;

    if (lookAt.hasTarget)
    {
        if (lookAt.target == nullptr)
            lookAt.ClearTarget(); // the target went away
        else
        {
            // Range is measured from the model, but the direction below is taken from the
            // controller's position.
            const Vector3 targetPosition = lookAt.target->GetTransform().Position();
            if (glm::distance(model.Position(), targetPosition) > lookAt.maxTargetDistance &&
                !lookAt.forceLookAtTarget)
                lookAt.ClearTarget();
            else
            {
                // Normalised in 3D before y is dropped, so a target far above gives a short f.
                const Vector3 towards = targetPosition - aNode.Controller->GetTransform().Position();
                const float length = glm::length(towards);
                f = length > 0.00001f ? towards / length : Vector3(0);
                f.y = 0;
            }
        }
    }

    // Below this length, when standing or with the target almost straight above or below, the
    // model keeps its heading.
    if (glm::length(f) >= 0.01f)
        model.SetRotation(Platform::Math::LookRotation(
            Slerp(model.Forward(), f, lookAt.turnSpeed * Platform::Time::DeltaTime())));
    // Runs even without a turn, so roll that came from elsewhere is removed too.
    model.SetRotation(Platform::Math::LookRotation(model.Forward()));
}
} // namespace Verdalune
