#pragma once

#include "framework/core/KorEvent.h"
#include "game/world/cameras/KorCameraShakePreset.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Platform
{
class Camera;
}

namespace Verdalune
{
/// Shakes cameras, by distorting their view matrix or by moving their transform, with named
/// presets or explicit settings. Every shake call starts one routine per camera; overlapping
/// shakes of one camera are averaged, and the camera comes back to rest when its last one ends.
/// A shake of n shakes at speed s lasts n × 2π / s seconds.
class KorCameraShake : public Platform::Component
{
    PLATFORM_COMPONENT(KorCameraShake, Platform::Component)

public:
    static constexpr float MIN_SHAKE_VALUE = 0.001f;
    static constexpr float MIN_ROTATION_VALUE = 0.001f;

    /// The most recently enabled shaker, or null.
    static KorCameraShake* Current() { return _current; }
    /// The enabled shakers.
    static const std::vector<KorCameraShake*>& GetComponents();
    /// Shake() on every enabled shaker.
    static void ShakeAll();

    Korvane::KorEvent<KorCameraShake&> EventStartShaking;
    Korvane::KorEvent<KorCameraShake&> EventEndShaking;
    Korvane::KorEvent<KorCameraShake&> EventPreShake;
    Korvane::KorEvent<KorCameraShake&> EventPostShake;
    /// Per shaken frame and camera: the position offset and rotation applied.
    Korvane::KorEvent<const Platform::Vector3&, const Platform::Quaternion&> EventShakeOffset;
    /// For listeners that drive vibration motors (aMotorId, aMotorForce, aMotorDuration).
    Korvane::KorEvent<int, float, float> EventRumble;

    /// Shaken cameras; the camera on this object, else the main camera, when empty on enable.
    std::vector<Platform::Ref<Platform::Camera>> cameras;
    std::vector<const KorCameraShakePreset*> presets;

    // The settings Shake() uses.
    ShakeType shakeType = ShakeType::CameraMatrix;
    int numShakes = 2;
    Platform::Vector3 shakeAmount{1};
    Platform::Vector3 rotationAmount{1};
    float distance = 0.1f;
    float speed = 50;
    float decay = 0.2f;
    bool multiplyByTimeScale = true;

    KorCameraShake();
    ~KorCameraShake() override;

    void Shake();
    /// The first preset of that name; an unknown name logs a warning and shakes nothing.
    void Shake(std::string_view aPresetName);
    /// Copies the preset into the settings, then shakes.
    void Shake(const KorCameraShakePreset& aPreset);
    void Shake(ShakeType aShakeType, int aNumShakes, const Platform::Vector3& aShakeAmount,
               const Platform::Vector3& aRotationAmount, float aDistance, float aSpeed, float aDecay,
               bool aMultiplyByTimeScale);
    /// Stops every shake and puts the cameras back at once.
    void CancelShake();
    /// Stops every shake and eases the cameras back to rest over aTime seconds.
    void CancelShake(float aTime);

    bool IsShaking() const { return _shaking; }
    bool IsCancelling() const { return _cancelling; }
    /// Shakes running on aCamera.
    int RunningShakes(const Platform::Camera* aCamera) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct ShakeState
    {
        Platform::Vector3 _shakePosition{0};
        Platform::Quaternion _shakeRotation{1, 0, 0, 0};
    };
    struct CameraShakes
    {
        Platform::Ref<Platform::Camera> camera;
        std::vector<std::unique_ptr<ShakeState>> states;
        int running = 0;
        Platform::Vector3 offset{0}; // last applied
        Platform::Quaternion rotation{1, 0, 0, 0};
        ShakeType lastType = ShakeType::CameraMatrix;
        bool moved = false; // the transform is off its rest pose
    };
    struct Routine;
    struct CancelRoutine;

    CameraShakes& ShakesOf(Platform::Camera& aCamera);
    void ResetAllCameras();
    /// One frame of a routine; true when it has ended.
    bool Step(Routine& aRoutine);
    void Stop(Routine& aRoutine);
    void Apply(CameraShakes& aShakes, ShakeType aType, const Platform::Vector3& aOffset,
               const Platform::Quaternion& aRotation);
    void ResetCamera(CameraShakes& aShakes);

    std::vector<std::unique_ptr<Routine>> _routines;
    std::unique_ptr<CancelRoutine> _cancel;
    std::vector<CameraShakes> _cameraShakes;
    bool _shaking = false;
    bool _cancelling = false;

    static inline KorCameraShake* _current = nullptr;
};
} // namespace Verdalune
