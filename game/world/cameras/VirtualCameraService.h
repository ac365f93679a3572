/*
 * Declares the component through which game code uses the cameras by way of ICameraService,
 * without touching the brain itself. Camera names and targets go to the brain; the field of view
 * is read and written on the real camera.
 */
#pragma once

#include "game/world/cameras/ICameraService.h"
#include "platform/scene/Component.h"

namespace Platform
{
class Camera;
}

namespace Verdalune
{
class VirtualCameraBrain;

/// The camera service of the game, over the virtual camera brain.
class VirtualCameraService : public Platform::Component, public ICameraService
{
    PLATFORM_COMPONENT(VirtualCameraService, Platform::Component)

public:
    Platform::Ref<VirtualCameraBrain> cameraBrain;

    void ChangeTarget(std::string_view aCameraName, Platform::SceneObject* aTarget) override;
    void ChangeTargetToAll(Platform::SceneObject* aTarget) override;
    void ChangeCamera(std::string_view aCameraName) override;
    float GetCurrentFov() override;
    float GetVirtualCameraFov() override;
    void SetFov(float aFov) override;

private:
    // The brain's mainCamera if set, otherwise the platform's main camera; callers check the
    // result for null.
    Platform::Camera* RealCamera() const;
};
} // namespace Verdalune
