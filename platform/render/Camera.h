#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Ray.h"
#include "platform/scene/Component.h"

#include <optional>
#include <vector>

namespace Platform
{
enum class CameraClearFlags
{
    SolidColor,
    DepthOnly,
    Nothing
};

/// A perspective camera looking along its object's +z with +y up (left-handed, as the world).
///
/// Viewport coordinates run from (0, 0) at the bottom-left of the screen to (1, 1) at the
/// top-right; their z is the distance in world units in front of the camera. Screen
/// coordinates are pixels of the drawable, also from the bottom-left (y up). The screen size
/// is shared by all cameras and kept current by the window backend.
class Camera : public Component
{
    PLATFORM_COMPONENT(Camera, Component)

public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.62f, 0.80f, 0.93f, 1};
    /// Cameras render in ascending depth; later ones draw over earlier ones.
    float depth = 0;
    /// Layers this camera draws (bit n for layer n).
    int cullingMask = -1;
    /// Distance fog towards the background colour from fogStart to fogEnd; off when fogEnd <= 0.
    float fogStart = 0;
    float fogEnd = 0;

    float Aspect() const;
    static int ScreenWidth();
    static int ScreenHeight();
    /// Sizes below 1 are raised to 1.
    static void SetScreenSize(int aWidth, int aHeight);

    /// Clip space of OpenGL (z from -1 to 1), from the camera's left-handed view space.
    Matrix4 ProjectionMatrix() const;
    /// World to view space: the inverse of the camera's position and rotation (scale ignored),
    /// unless replaced by SetWorldToCameraMatrix (camera shake).
    Matrix4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4& aMatrix) { _worldToCamera = aMatrix; }
    void ResetWorldToCameraMatrix() { _worldToCamera.reset(); }
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
    /// The camera's position in the world (taken from the view matrix, so a shake moves it).
    Vector3 ViewPosition() const;

    Vector3 WorldToViewportPoint(const Vector3& aWorld) const;
    Vector3 ViewportToWorldPoint(const Vector3& aViewport) const;
    Vector3 WorldToScreenPoint(const Vector3& aWorld) const;
    Vector3 ScreenToWorldPoint(const Vector3& aScreen) const;
    Vector3 ScreenToViewportPoint(const Vector3& aScreen) const;
    Vector3 ViewportToScreenPoint(const Vector3& aViewport) const;
    /// From the near plane through the viewport point (z ignored).
    Ray ViewportPointToRay(const Vector3& aViewport) const;
    Ray ScreenPointToRay(const Vector3& aScreen) const;

    /// The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
    static Camera* Main();
    /// Enabled cameras on active objects in live scenes, in the order they were enabled.
    static const std::vector<Camera*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<Matrix4> _worldToCamera;
};
} // namespace Platform

PLATFORM_ENUM(Platform::CameraClearFlags, "CameraClearFlags", {"SolidColor", 0}, {"DepthOnly", 1},
              {"Nothing", 2})
