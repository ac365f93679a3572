/*
 * Converts points between world, viewport and screen space and builds the camera's matrices and
 * picking rays. Screen conversions pass through viewport space, where (0, 0) to (1, 1) spans the
 * picture, and z carries the view depth in world units throughout. All cameras share one screen
 * size, set by SetScreenSize, so Aspect is the same for each. OnEnable and OnDisable keep the live
 * list that Main and Enabled read.
 */
#include "platform/render/Camera.h"

#include "platform/scene/LiveInstances.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Platform::Camera, "Camera", PLATFORM_FIELD(fieldOfView).Range(1, 179),
                     PLATFORM_FIELD(nearClipPlane).Above(0), PLATFORM_FIELD(farClipPlane).Above(0),
                     PLATFORM_FIELD(clearFlags), PLATFORM_FIELD(backgroundColor), PLATFORM_FIELD(depth),
                     PLATFORM_FIELD(cullingMask), PLATFORM_FIELD(fogStart), PLATFORM_FIELD(fogEnd))

namespace Platform
{
namespace
{
// In use until SetScreenSize is called.
int gScreenWidth = 414;
int gScreenHeight = 896;

// Keeps a division by the view depth finite for points in the camera's plane.
float SafeDepth(float aDepth)
{
    constexpr float kMin = 1e-6f;
    if (std::fabs(aDepth) >= kMin)
        return aDepth;
    return aDepth < 0 ? -kMin : kMin;
}
} // namespace

float Camera::Aspect() const
{
    return static_cast<float>(gScreenWidth) / static_cast<float>(gScreenHeight);
}

int Camera::ScreenWidth()
{
    return gScreenWidth;
}

int Camera::ScreenHeight()
{
    return gScreenHeight;
}

void Camera::SetScreenSize(int aWidth, int aHeight)
{
    // At least one pixel each way, so Aspect and ScreenToViewportPoint never divide by zero.
    gScreenWidth = std::max(aWidth, 1);
    gScreenHeight = std::max(aHeight, 1);
}

Matrix4 Camera::ProjectionMatrix() const
{
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f) * Math::Deg2Rad;
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one, as the projection divides by their difference: near
    // 1 and far 0.5 give a far plane of 1.001.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, Aspect(), nearPlane, farPlane);
}

Matrix4 Camera::WorldToCameraMatrix() const
{
    // A stored matrix takes precedence over the transform. Otherwise only position and rotation
    // count, so the object's scale does not distort the view.
    if (_worldToCamera)
        return *_worldToCamera;
    const Transform& t = GetTransform();
    const Matrix4 pose = glm::translate(Matrix4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(pose);
}

Vector3 Camera::ViewPosition() const
{
    // The last column of the camera-to-world matrix is the camera's position; taking it from the
    // inverse also honours a stored matrix.
    return Vector3(glm::inverse(WorldToCameraMatrix())[3]);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& aWorld) const
{
    const Vector3 view(WorldToCameraMatrix() * Vector4(aWorld, 1.0f));
    const float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * Math::Deg2Rad * 0.5f);
    const float viewDepth = SafeDepth(view.z);
    const float x = view.x / (viewDepth * tanHalf * Aspect());
    const float y = view.y / (viewDepth * tanHalf);
    // With a 90 degree field of view and aspect 1, view point (5, 0, 10) gives x = 5 / 10 = 0.5
    // and viewport x 0.75. The returned z is the unclamped depth, negative behind the camera.
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& aViewport) const
{
    const float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * Math::Deg2Rad * 0.5f);
    const float z = aViewport.z;
    // Undoes WorldToViewportPoint: in its example, 0.75 at depth 10 becomes 0.5 * 10 = 5. At depth
    // 0 every viewport point lands on the camera's position.
    const Vector3 view((aViewport.x * 2.0f - 1.0f) * z * tanHalf * Aspect(),
                       (aViewport.y * 2.0f - 1.0f) * z * tanHalf, z);
    return Vector3(glm::inverse(WorldToCameraMatrix()) * Vector4(view, 1.0f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& aWorld) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(aWorld));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& aScreen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(aScreen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& aScreen) const
{
    return {aScreen.x / static_cast<float>(gScreenWidth), aScreen.y / static_cast<float>(gScreenHeight),
            aScreen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& aViewport) const
{
    return {aViewport.x * static_cast<float>(gScreenWidth), aViewport.y * static_cast<float>(gScreenHeight),
            aViewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& aViewport) const
{
    // The ray starts on the near plane and aims at the same viewport point one unit deeper;
    // aViewport.z is ignored.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const Vector3 onNear = ViewportToWorldPoint({aViewport.x, aViewport.y, nearPlane});
    const Vector3 onFar = ViewportToWorldPoint({aViewport.x, aViewport.y, nearPlane + 1.0f});
    return {onNear, Math::SafeNormalize(onFar - onNear)};
}

Ray Camera::ScreenPointToRay(const Vector3& aScreen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(aScreen));
}

Camera* Camera::Main()
{
    const auto& cameras = LiveInstances<Camera>::Of().Items();
    for (Camera* camera : cameras)
        if (camera->Object().CompareTag("MainCamera"))
            return camera;
    // Without a tagged camera the first enabled one serves; null means none is enabled.
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::Enabled()
{
    return LiveInstances<Camera>::Of().Items();
}

void Camera::OnEnable()
{
    LiveInstances<Camera>::Of().Add(this);
}

void Camera::OnDisable()
{
    LiveInstances<Camera>::Of().Remove(this);
}
} // namespace Platform
