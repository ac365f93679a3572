#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
/// The lobby's drag hint: a hand that wanders from way point to way point with a steering rule
/// (seek with capped force and speed), on local positions.
class TutorialDragToMove : public UIElement
{
    PLATFORM_COMPONENT(TutorialDragToMove, UIElement)

public:
    Platform::Ref<Platform::SceneObject> handPivot;
    float maxVelocity = 12;
    float maxForce = 12;
    float maxSpeed = 12;
    /// UI units from the way point at which the hand turns to the next.
    float arriveDistance = 50;
    float mass = 2;
    std::vector<Platform::Ref<Platform::SceneObject>> wayPoints;

    int Index() const { return _index; }

    void Start() override;
    void Update() override;
    /// One step of aDeltaTime seconds.
    void Step(float aDeltaTime);

private:
    int _index = 0;
    Platform::Vector3 _currentPoint{0};
    Platform::Vector3 _desiredVelocity{0};
    Platform::Vector3 _steering{0};
    Platform::Vector3 _velocity{0};
};
} // namespace Verdalune
