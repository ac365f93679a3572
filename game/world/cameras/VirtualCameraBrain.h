#pragma once

#include "platform/math/Curve.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Platform
{
class Camera;
}

namespace Verdalune
{
class VirtualCamera;

/// In which step the brain moves the real camera, and with which delta time.
enum class CameraUpdateMode
{
    FixedUpdate = 0, // the fixed physics step, with the fixed step time
    Update = 1,      // the frame update, with the frame time
    LateUpdate = 2   // after all frame updates, with the frame time
};

/// Drives the one real camera after the active virtual camera among its children: the position
/// follows the active camera's goal with exponential smoothing, and a change of camera blends
/// position, rotation and field of view along blendingCurve, together or position first.
class VirtualCameraBrain : public Platform::Component
{
    PLATFORM_COMPONENT(VirtualCameraBrain, Platform::Component)

public:
    /// The camera it drives; the main camera when unset.
    Platform::Ref<Platform::Camera> mainCamera;
    CameraUpdateMode updateType = CameraUpdateMode::LateUpdate;
    float positionBlendingTime = 1;
    float rotationBlendingTime = 1;
    bool moveAndRotateTogether = false;
    /// Blend progress 0..1 to blend weight.
    Platform::Curve blendingCurve = Platform::Curve::Linear(0, 0, 1, 1);
    /// Active at start; the first camera found when unset.
    Platform::Ref<VirtualCamera> startCamera;
    /// Every virtual camera among its children, collected at start.
    std::vector<Platform::Ref<VirtualCamera>> cameras;
    Platform::Ref<VirtualCamera> activeCamera;

    static constexpr const char* Version = "0.2";

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    /// One camera update with delta time aDeltaTime (the update steps call it).
    void Step(float aDeltaTime);

    void ChangeCamera(std::string_view aCameraName);
    /// With aUseBlending as ChangeCamera, and the camera gets aCameraTarget; without, the real
    /// camera is placed at once on the camera active before the switch.
    void ChangeCamera(std::string_view aCameraName, Platform::SceneObject* aCameraTarget, bool aUseBlending);
    /// Sets the named camera's target; with aUseBlending the real camera blends from its pose now.
    void SetTargetToVirtualCamera(std::string_view aCameraName, Platform::SceneObject* aCameraTarget,
                                  bool aUseBlending);
    void SetTargetToAllVirtualCameras(Platform::SceneObject* aCameraTarget);
    /// The camera of that name, or null.
    VirtualCamera* GetVirtualCamera(std::string_view aCameraName) const;
    /// Negative times count as 0.
    void SetPositionBlendTime(float aValue);
    void SetRotationBlendTime(float aValue);
    /// Called once at the end of the current blend, then forgotten.
    void OnBlendingCompete(std::function<void()> aCallback);
    /// Puts the real camera on the active camera's target at once.
    void ApplyTargetPositionAndRotation();
    /// Puts the real camera on the start camera's target at once.
    void ApplyStarCameraPositionAndRotation();

    bool IsBlending() const { return _isBlending; }
    bool IsRotationBlending() const { return _isRotationBlending; }
    float BlendingValue() const { return _blendingValue; }
    float RotationBlendingValue() const { return _rotationBlendingValue; }

    /// Where camera aCamera would put the real camera, with aOffset as its offset.
    static Platform::Vector3 Goal(const VirtualCamera& aCamera, const Platform::Vector3& aOffset);

private:
    void AdvanceBlend(float aDeltaTime);
    void CompleteBlend();
    void StartBlend();
    float CurveAt(float aTimer, float aTime) const;
    void SetFieldOfView(float aFov);
    Platform::Transform* CameraTransform() const;

    Platform::Ref<VirtualCamera> _prevCamera;
    Platform::Vector3 _prevCameraPosition{0};
    Platform::Quaternion _prevCameraRotation{1, 0, 0, 0};
    float _blendingTimer = 0;
    bool _isBlending = false;
    float _blendingValue = 1;
    bool _isRotationBlending = false;
    float _rotationBlendingValue = 1;
    float _rotationBlendingTimer = 0;
    std::function<void()> _onBlendingComplete;
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::CameraUpdateMode, "CameraUpdateMode", {"FixedUpdate", 0}, {"Update", 1},
              {"LateUpdate", 2})
