/*
 * Passes the game's camera requests on to the brain in cameraBrain and gives access to the field
 * of view. Without a brain, changes of target or camera are dropped silently, while reading or
 * setting the real camera's field of view falls back to the main camera. Both field of view
 * getters return -1 when there is no camera to ask.
 */
#include "game/world/cameras/VirtualCameraService.h"

#include "game/world/cameras/VirtualCamera.h"
#include "game/world/cameras/VirtualCameraBrain.h"
#include "platform/render/Camera.h"

PLATFORM_DEFINE_TYPE(Verdalune::VirtualCameraService, "VirtualCameraService", PLATFORM_FIELD(cameraBrain))

namespace Verdalune
{
void VirtualCameraService::ChangeTarget(std::string_view aCameraName, Platform::SceneObject* aTarget)
{
    // The true makes the real camera blend to the new target from its present pose.
    if (cameraBrain != nullptr)
        cameraBrain->SetTargetToVirtualCamera(aCameraName, aTarget, true);
}

void VirtualCameraService::ChangeTargetToAll(Platform::SceneObject* aTarget)
{
    if (cameraBrain != nullptr)
        cameraBrain->SetTargetToAllVirtualCameras(aTarget);
}

void VirtualCameraService::ChangeCamera(std::string_view aCameraName)
{
    if (cameraBrain != nullptr)
        cameraBrain->ChangeCamera(aCameraName);
}

Platform::Camera* VirtualCameraService::RealCamera() const
{
    if (cameraBrain != nullptr && cameraBrain->mainCamera != nullptr)
        return cameraBrain->mainCamera;
    return Platform::Camera::Main();
}

float VirtualCameraService::GetCurrentFov()
{
    const Platform::Camera* camera = RealCamera();
    return camera != nullptr ? camera->fieldOfView : -1.0f;
}

float VirtualCameraService::GetVirtualCameraFov()
{
    // Reads the active virtual camera's own setting, which can differ from the real camera's value
    // during a blend.
    if (cameraBrain == nullptr || cameraBrain->activeCamera == nullptr)
        return -1.0f;
    return cameraBrain->activeCamera->fov;
}

void VirtualCameraService::SetFov(float aFov)
{
    if (Platform::Camera* camera = RealCamera())
        camera->fieldOfView = aFov;
}
} // namespace Verdalune
