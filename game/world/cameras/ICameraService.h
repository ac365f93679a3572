#pragma once

#include <string_view>

namespace Platform
{
class SceneObject;
}

namespace Verdalune
{
/// What the game asks of the cameras: which virtual camera leads, whom the cameras follow, and the
/// field of view.
class ICameraService
{
public:
    virtual ~ICameraService() = default;
    /// Gives the named virtual camera a new target, blending there from the current pose.
    virtual void ChangeTarget(std::string_view aCameraName, Platform::SceneObject* aTarget) = 0;
    /// Gives every virtual camera aTarget, without a blend.
    virtual void ChangeTargetToAll(Platform::SceneObject* aTarget) = 0;
    /// Blends to the named virtual camera; an unknown or the current name changes nothing.
    virtual void ChangeCamera(std::string_view aCameraName) = 0;
    /// The real camera's field of view, degrees.
    virtual float GetCurrentFov() = 0;
    /// The active virtual camera's field of view, or -1 without one.
    virtual float GetVirtualCameraFov() = 0;
    virtual void SetFov(float aFov) = 0;
};
} // namespace Verdalune
