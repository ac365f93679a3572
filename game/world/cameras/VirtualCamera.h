#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Verdalune
{
/// A placement of the real camera relative to a target; its object's name is the camera's name.
class VirtualCamera : public Platform::Component
{
    PLATFORM_COMPONENT(VirtualCamera, Platform::Component)

public:
    /// What the camera follows; may be none.
    Platform::Ref<Platform::SceneObject> target;
    /// Camera position relative to the target, in world axes, or in the target's axes with
    /// useTargetDirection.
    Platform::Vector3 offset{0, 10, -10};
    bool useTargetDirection = false;
    /// With useTargetDirection: the height comes from world up (see VirtualCameraBrain::Placement).
    bool userWorldForward = false;
    /// When not looking at the target: copy the target's rotation (else use eulerAngles).
    bool copyRotation = false;
    bool lookAtTarget = true;
    /// Added to the target's position as the look point.
    Platform::Vector3 lookOffset{0};
    /// Rotation when neither looking at nor copying the target, degrees.
    Platform::Vector3 eulerAngles{0};
    /// Smoothing rate of the position, per second.
    float followSpeed = 5;
    /// Field of view, degrees.
    float fov = 60;

    const std::string& CameraName() const { return Name(); }
};
} // namespace Verdalune
