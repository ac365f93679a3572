/*
 * Moves a tutorial hand around a closed loop of way points by steering: each step turns the wanted
 * velocity into a force, the force into velocity and the velocity into movement. Way points and
 * hand are compared by local position, so they need a common parent space.
 */
#include "game/ui/lobby/TutorialDragToMove.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>

PLATFORM_DEFINE_TYPE(Verdalune::TutorialDragToMove, "TutorialDragToMove", PLATFORM_FIELD(handPivot),
                     PLATFORM_FIELD(maxVelocity), PLATFORM_FIELD(maxForce), PLATFORM_FIELD(maxSpeed),
                     PLATFORM_FIELD(arriveDistance), PLATFORM_FIELD(mass), PLATFORM_FIELD(wayPoints))

namespace Verdalune
{
using Platform::Vector3;

namespace
{
// Caps each component from above only.
Vector3 CapAbove(const Vector3& aValue, float aCap)
{
    return {std::min(aValue.x, aCap), std::min(aValue.y, aCap), std::min(aValue.z, aCap)};
}
} // namespace

void TutorialDragToMove::Start()
{
    _index = 0;
    if (!wayPoints.empty() && wayPoints.front() != nullptr)
        _currentPoint = wayPoints.front()->GetTransform().LocalPosition();
}

void TutorialDragToMove::Update()
{
    Step(Platform::Time::DeltaTime());
}

void TutorialDragToMove::Step(float aDeltaTime)
{
    if (handPivot == nullptr || wayPoints.empty())
        return;
    Platform::Transform& hand = handPivot->GetTransform();
    const Vector3 toTarget = _currentPoint - hand.LocalPosition();
    const float distance = glm::length(toTarget);
    // Scales the direction to maxVelocity: an offset of (3, 4, 0) has length 5, so a maxVelocity
    // of 10 gives (6, 8, 0). The tiny threshold avoids dividing by zero on the target.
    _desiredVelocity = distance < 0.00001f ? Vector3(0) : toTarget / distance * maxVelocity;
    // A mass of 0 counts as 1, which avoids another division by zero.
    _steering = CapAbove(_desiredVelocity - _velocity, maxForce) / (mass != 0 ? mass : 1.0f);
    _velocity = CapAbove(_velocity + _steering * aDeltaTime, maxSpeed);
    hand.SetLocalPosition(hand.LocalPosition() + _velocity * aDeltaTime);
    if (glm::length(_currentPoint - hand.LocalPosition()) < arriveDistance)
    {
        // Wraps to the start: with three points, index 2 is followed by 0. If the next entry is
        // null the old target stays, and a later step within arriveDistance moves on to the one
        // after.
        _index = (_index + 1) % static_cast<int>(wayPoints.size());
        if (Platform::SceneObject* next = wayPoints[static_cast<std::size_t>(_index)])
            _currentPoint = next->GetTransform().LocalPosition();
    }
}
} // namespace Verdalune
