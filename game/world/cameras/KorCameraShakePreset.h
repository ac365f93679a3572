#pragma once

#include "platform/scene/DataAsset.h"

#include <string_view>

namespace Verdalune
{
/// How a shake moves the camera.
enum class ShakeType
{
    /// Replaces the camera's world-to-camera matrix; the transform stays untouched.
    CameraMatrix = 0,
    /// Sets the camera transform's local position and rotation.
    LocalPosition = 1
};

/// A named shake; its asset name (the last part of its resource path) is the preset's name.
class KorCameraShakePreset : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(KorCameraShakePreset, Platform::DataAsset)

public:
    ShakeType shakeType = ShakeType::CameraMatrix;
    int numShakes = 2;
    Platform::Vector3 shakeAmount{1};
    Platform::Vector3 rotationAmount{1};
    float distance = 0.1f;
    float speed = 50;
    float decay = 0.2f;
    bool ignoreTimeScale = false;

    /// The asset's name without its folders ("Cameras/spike_hit" is "spike_hit").
    std::string_view PresetName() const;
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::ShakeType, "ShakeType", {"CameraMatrix", 0}, {"LocalPosition", 1})
