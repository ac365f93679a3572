#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
class CharacterMovement;

/// Slides an aim point forwards as the character speeds up, and lets another point follow it in
/// world space. Runs in its own Update.
class SplashPoint : public Platform::Component
{
    PLATFORM_COMPONENT(SplashPoint, Platform::Component)

public:
    Platform::Ref<CharacterMovement> movement;
    /// Slid between fromPosition (standing) and toPosition (at maxSpeed or faster), local.
    Platform::Ref<Platform::SceneObject> targetPoint;
    /// Optional: follows targetPoint in world space.
    Platform::Ref<Platform::SceneObject> firePoint;
    Platform::Vector3 fromPosition{0};
    Platform::Vector3 toPosition{0};
    float maxSpeed = 3;
    /// Smoothing rate, per second.
    float followSpeed = 4;

    void Start() override { _hasFirePoint = firePoint != nullptr; }
    void Update() override;

private:
    bool _hasFirePoint = false;
};
} // namespace Verdalune
