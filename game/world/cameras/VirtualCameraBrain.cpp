/*
 * Drives the real camera from whichever virtual camera is active. One engine callback, picked by
 * updateType, passes its time step to Step, which advances a running blend, eases the position
 * toward the active camera's goal and then sets the rotation. A blended change of camera or target
 * resets the blend timers, and the movement follows in later steps. Virtual cameras are looked up
 * by name, and while the active one has no target, Step leaves the real camera where it is.
 */
#include "game/world/cameras/VirtualCameraBrain.h"

#include "framework/core/KorRunOnce.h"
#include "game/world/cameras/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

#include <algorithm>

PLATFORM_DEFINE_TYPE(Verdalune::VirtualCameraBrain, "VirtualCameraBrain", PLATFORM_FIELD(mainCamera),
                     PLATFORM_FIELD(updateType), PLATFORM_FIELD(positionBlendingTime),
                     PLATFORM_FIELD(rotationBlendingTime), PLATFORM_FIELD(moveAndRotateTogether),
                     PLATFORM_FIELD(blendingCurve), PLATFORM_FIELD(startCamera), PLATFORM_FIELD(cameras),
                     PLATFORM_FIELD(activeCamera))

namespace Verdalune
{
using Platform::Quaternion;
using Platform::Vector3;

// startCamera is looked up by name among the children; if none matches, the first child camera
// leads. With _prevCamera equal to it and the value at 1, no blend is pending.
void VirtualCameraBrain::Awake()
{
    cameras.clear();
    Object().GetComponentsInChildren(cameras, true);
    activeCamera = nullptr;
    if (startCamera != nullptr)
        activeCamera = GetVirtualCamera(startCamera->Name());
    if (activeCamera == nullptr && !cameras.empty())
        activeCamera = cameras.front();
    _prevCamera = activeCamera;
    _blendingValue = 1;
}

// The three callbacks test the same field, so at most one of them moves the camera and time is not
// counted twice.
void VirtualCameraBrain::FixedUpdate()
{
    if (updateType == CameraUpdateMode::FixedUpdate)
        Step(Platform::Time::FixedDeltaTime());
}

void VirtualCameraBrain::Update()
{
    if (updateType == CameraUpdateMode::Update)
        Step(Platform::Time::DeltaTime());
}

void VirtualCameraBrain::LateUpdate()
{
    if (updateType == CameraUpdateMode::LateUpdate)
        Step(Platform::Time::DeltaTime());
}

Platform::Transform* VirtualCameraBrain::CameraTransform() const
{
    Platform::Camera* camera = mainCamera != nullptr ? mainCamera.Get() : Platform::Camera::Main();
    return camera != nullptr ? &camera->GetTransform() : nullptr;
}

void VirtualCameraBrain::SetFieldOfView(float aFov)
{
    if (Platform::Camera* camera = mainCamera != nullptr ? mainCamera.Get() : Platform::Camera::Main())
        camera->fieldOfView = aFov;
}

Vector3 VirtualCameraBrain::Goal(const VirtualCamera& aCamera, const Vector3& aOffset)
{
    const Platform::Transform& target = aCamera.target->GetTransform();
    const Vector3 t = target.Position();
    if (!aCamera.useTargetDirection)
        return t + aOffset;
    const Vector3 forward = target.Forward(), up = target.Up(), right = target.Right();
    if (aCamera.userWorldForward)
        return {t.x + forward.x * aOffset.z + up.x * aOffset.y + right.x * aOffset.x, t.y + aCamera.offset.y,
                t.z + forward.z * aOffset.z + up.z * aOffset.y + right.z * aOffset.x};
    // With an upright target at the origin facing +x, offset (0, 10, -10) gives (-10, 10, 0): ten
    // behind and ten above.
    return t + forward * aOffset.z + up * aOffset.y + right * aOffset.x;
}

float VirtualCameraBrain::CurveAt(float aTimer, float aTime) const
{
    // A blend time of 0 counts as finished and avoids the division.
    const float progress = aTime > 0 ? Platform::Math::Clamp01(aTimer / aTime) : 1.0f;
    return blendingCurve.Evaluate(progress);
}

void VirtualCameraBrain::AdvanceBlend(float aDeltaTime)
{
    const float fromFov = _prevCamera != nullptr ? _prevCamera->fov : activeCamera->fov;
    _blendingTimer += aDeltaTime;
    _blendingValue = CurveAt(_blendingTimer, positionBlendingTime);
    // Clamped because the curve may leave 0 to 1. From 60 to 40, a value of 0.5 gives 50.
    SetFieldOfView(fromFov + (activeCamera->fov - fromFov) * Platform::Math::Clamp01(_blendingValue));
    if (moveAndRotateTogether)
    {
        _isRotationBlending = true;
        _rotationBlendingTimer += aDeltaTime;
        _rotationBlendingValue = CurveAt(_rotationBlendingTimer, rotationBlendingTime);
        if (_blendingTimer >= positionBlendingTime && _rotationBlendingTimer >= rotationBlendingTime)
        {
            SetFieldOfView(activeCamera->fov);
            _blendingValue = 1;
            CompleteBlend();
        }
        return;
    }
    // Position first; the rotation follows once the position blend is over.
    if (_blendingTimer < positionBlendingTime)
        return;
    // Counting starts in the step that ends the position part, so times of 1 and 0.5 seconds take
    // about 1.5 in total.
    _isRotationBlending = true;
    _rotationBlendingTimer += aDeltaTime;
    _rotationBlendingValue = CurveAt(_rotationBlendingTimer, rotationBlendingTime);
    SetFieldOfView(activeCamera->fov);
    _blendingValue = 1;
    if (_rotationBlendingTimer >= rotationBlendingTime)
        CompleteBlend();
}

void VirtualCameraBrain::CompleteBlend()
{
    _isBlending = false;
    _isRotationBlending = false;
    _rotationBlendingValue = 1;
    // Emptied before it runs, so it may set the next one.
    Korvane::KorRunOnce(_onBlendingComplete);
}

void VirtualCameraBrain::Step(float aDeltaTime)
{
    // Comes before activeCamera is tested and read below, because the completion callback may
    // change it.
    if (_isBlending && activeCamera != nullptr)
        AdvanceBlend(aDeltaTime);
    if (activeCamera == nullptr || activeCamera->target == nullptr)
        return;
    Platform::Transform* camera = CameraTransform();
    if (camera == nullptr)
        return;

    const VirtualCamera& active = *activeCamera;
    const Vector3 activeGoal = Goal(active, active.offset);
    // Share of the remaining way covered in this step: followSpeed 5 and 0.02 seconds give 0.1.
    // The clamp keeps a long frame from overshooting the goal.
    const float k = Platform::Math::Clamp01(active.followSpeed * aDeltaTime);
    Vector3 position = camera->Position();
    if (!_isBlending)
        position += (activeGoal - position) * k;
    else
    {
        const float b = Platform::Math::Clamp01(_blendingValue);
        if (_prevCamera != nullptr && _prevCamera->target != nullptr)
        {
            // The previous camera's goal with the active camera's offset, as the rig wants it.
            const Vector3 previousGoal = Goal(*_prevCamera, active.offset);
            const Vector3 blended = previousGoal + (activeGoal - previousGoal) * b;
            position += (blended - position) * k;
        }
        else
        {
            // Starts at the stored position and ends as plain following, so neither end jumps.
            // Along one axis, with stored 0, goal 10, position 4, b 0.5 and k 0.1: from is 5,
            // followed 4.6 and the result 4.8.
            const Vector3 from = _prevCameraPosition + (activeGoal - _prevCameraPosition) * b;
            const Vector3 followed = position + (activeGoal - position) * k;
            position = from + (followed - from) * b;
        }
    }

    const Platform::Transform& target = active.target->GetTransform();
    Quaternion look;
    // Aims from the position just computed, so the look point stays centred while the camera lags
    // behind.
    if (active.lookAtTarget)
        look = Platform::Math::LookRotation(target.Position() + active.lookOffset - position);
    else
        look = active.copyRotation ? target.Rotation() : Platform::Math::Euler(active.eulerAngles);
    Quaternion rotation = look;
    // Until the rotation part begins, the camera holds the stored rotation; then it turns toward
    // look, which is recomputed as the target moves.
    if (_isBlending)
        rotation = _isRotationBlending ? glm::slerp(_prevCameraRotation, look, _rotationBlendingValue)
                                       : _prevCameraRotation;
    camera->SetPositionAndRotation(position, rotation);
}

// Restarts both parts from zero, even in the middle of a blend. Step also reads the stored
// starting rotation, so a caller has to record it.
void VirtualCameraBrain::StartBlend()
{
    _blendingTimer = 0;
    _blendingValue = 0;
    _rotationBlendingTimer = 0;
    _rotationBlendingValue = 0;
    _isRotationBlending = false;
    _isBlending = true;
}

void VirtualCameraBrain::ChangeCamera(std::string_view aCameraName)
{
    VirtualCamera* next = GetVirtualCamera(aCameraName);
    if (next == nullptr || (activeCamera != nullptr && activeCamera->Name() == aCameraName))
        return;
    // Saved before activeCamera is replaced, because its target and field of view are the blend's
    // starting point.
    _prevCamera = activeCamera;
    StartBlend();
    activeCamera = next;
    if (const Platform::Transform* camera = CameraTransform())
    {
        // Taken from the real camera, so a change in the middle of a blend turns on from what is
        // shown.
        _prevCameraRotation = camera->Rotation();
        _prevCameraPosition = camera->Position();
    }
}

void VirtualCameraBrain::ChangeCamera(std::string_view aCameraName, Platform::SceneObject* aCameraTarget,
                                      bool aUseBlending)
{
    VirtualCamera* next = GetVirtualCamera(aCameraName);
    if (next == nullptr || (activeCamera != nullptr && activeCamera->Name() == aCameraName))
        return;
    if (aUseBlending)
        StartBlend();
    else
    {
        _isBlending = false;
        _isRotationBlending = false;
        _blendingTimer = 1;
        _rotationBlendingValue = 0;
        ApplyTargetPositionAndRotation();
    }
    _prevCamera = activeCamera;
    activeCamera = next;
    activeCamera->target = aCameraTarget;
    if (const Platform::Transform* camera = CameraTransform())
        _prevCameraRotation = camera->Rotation();
}

void VirtualCameraBrain::SetTargetToVirtualCamera(std::string_view aCameraName,
                                                  Platform::SceneObject* aCameraTarget, bool aUseBlending)
{
    VirtualCamera* camera = GetVirtualCamera(aCameraName);
    if (camera == nullptr)
        return;
    if (aUseBlending)
    {
        if (const Platform::Transform* real = CameraTransform())
        {
            _prevCameraRotation = real->Rotation();
            _prevCameraPosition = real->Position();
        }
        StartBlend();
    }
    camera->target = aCameraTarget;
}

// Starts no blend: outside one, the position glides over at followSpeed while the rotation follows
// at once.
void VirtualCameraBrain::SetTargetToAllVirtualCameras(Platform::SceneObject* aCameraTarget)
{
    for (VirtualCamera* camera : cameras)
        if (camera != nullptr)
            camera->target = aCameraTarget;
}

// The first match wins, so a second camera of the same name cannot be reached.
VirtualCamera* VirtualCameraBrain::GetVirtualCamera(std::string_view aCameraName) const
{
    for (VirtualCamera* camera : cameras)
        if (camera != nullptr && camera->Name() == aCameraName)
            return camera;
    return nullptr;
}

void VirtualCameraBrain::SetPositionBlendTime(float aValue)
{
    positionBlendingTime = std::max(aValue, 0.0f);
}

void VirtualCameraBrain::SetRotationBlendTime(float aValue)
{
    rotationBlendingTime = std::max(aValue, 0.0f);
}

// Replaces a callback still waiting. It runs when a blend completes, and a blend that is restarted
// keeps it pending.
void VirtualCameraBrain::OnBlendingCompete(std::function<void()> aCallback)
{
    _onBlendingComplete = std::move(aCallback);
}

// Places the camera in one step, without followSpeed. The look direction is lookOffset - offset:
// with (0, 0, 0) and (0, 10, -10) that is (0, -10, 10), forward and 45 degrees down.
void VirtualCameraBrain::ApplyTargetPositionAndRotation()
{
    Platform::Transform* camera = CameraTransform();
    if (camera == nullptr || activeCamera == nullptr || activeCamera->target == nullptr)
        return;
    const Vector3 target = activeCamera->target->GetTransform().Position();
    const Vector3 position = target + activeCamera->offset;
    const Quaternion rotation =
        activeCamera->lookAtTarget
            ? Platform::Math::LookRotation(target + activeCamera->lookOffset - position)
            : Platform::Math::Euler(activeCamera->eulerAngles);
    camera->SetPositionAndRotation(position, rotation);
}

// Leaves activeCamera as it is, so the next Step moves on from here toward the active camera's
// goal.
void VirtualCameraBrain::ApplyStarCameraPositionAndRotation()
{
    Platform::Transform* camera = CameraTransform();
    if (camera == nullptr || startCamera == nullptr || startCamera->target == nullptr)
        return;
    const Vector3 target = startCamera->target->GetTransform().Position();
    const Vector3 position = target + startCamera->offset;
    const Vector3 lookOffset = activeCamera != nullptr ? activeCamera->lookOffset : Vector3(0);
    camera->SetPositionAndRotation(position, Platform::Math::LookRotation(target + lookOffset - position));
}
} // namespace Verdalune
