/*
 * Checks the camera's mappings between world, viewport, screen and ray against hand-computed
 * values and against each other. The fixture gives each test a fresh world with one camera at the
 * origin, and results flow from a world point through the mapping and back. Screen size is static
 * state shared by all cameras, so the fixture sets it before each test and puts another size back
 * afterwards.
 */
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include "tests/common/VectorAssertions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace
{
class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 400 / 800 gives the aspect of 0.5 that the expected values below rely on.
        Camera::SetScreenSize(400, 800);
        object = world.CreateObject("Camera");
        camera = object->AddComponent<Camera>();
        camera->fieldOfView = 60;
    }
    void TearDown() override { Camera::SetScreenSize(414, 896); }

    World world;
    SceneObject* object = nullptr;
    Camera* camera = nullptr;
};
} // namespace

TEST_F(CameraTest, WorldToViewportPutsTheViewAxisAtTheCentreAndTheFrustumAtTheEdges)
{
    // Half of the 60 degree vertical field of view. At depth 10 the frustum reaches 10 * 0.577 =
    // 5.77 up and, times the aspect, 2.89 sideways.
    const float tanHalf = std::tan(30.0f * Math::Deg2Rad);
    const float aspect = 0.5f;
    ExpectNear(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    ExpectNear(camera->WorldToViewportPoint({0, 10 * tanHalf, 10}), {0.5f, 1, 10});
    ExpectNear(camera->WorldToViewportPoint({-10 * tanHalf * aspect, 0, 10}), {0, 0.5f, 10});
    ExpectNear(camera->WorldToScreenPoint({10 * tanHalf * aspect, -10 * tanHalf, 10}), {400, 0, 10}, 1e-2f);
    EXPECT_LT(camera->WorldToViewportPoint({0, 0, -3}).z, 0) << "behind the camera";
    // Depth is 0 here, so a plain perspective divide would give infinity.
    const Vector3 inPlane = camera->WorldToViewportPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x)) << "a point in the camera's plane stays finite";
}

TEST_F(CameraTest, ViewportMappingRoundTripsForATurnedCamera)
{
    object->GetTransform().SetPosition({3, 12, -8});
    object->GetTransform().SetEulerAngles({50, -20, 5});
    for (const Vector3& point : {Vector3(0, 0, 0), Vector3(-4, 1, 6), Vector3(2, -1, 3)})
    {
        const Vector3 viewport = camera->WorldToViewportPoint(point);
        EXPECT_GT(viewport.z, 0);
        ExpectNear(camera->ViewportToWorldPoint(viewport), point, 1e-3f);
        // The z of a screen point carries its depth, without which the way back to a world point
        // would be ambiguous.
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(point)), point, 1e-3f);
    }
}

TEST_F(CameraTest, ProjectionAgreesWithTheViewportMapping)
{
    object->GetTransform().SetPosition({1, 5, -2});
    object->GetTransform().LookAt({0, 0, 4});
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 50;
    const Vector3 point(0.7f, 0.2f, 3);
    const Vector4 clip = camera->ViewProjectionMatrix() * Vector4(point, 1);
    const Vector3 viewport = camera->WorldToViewportPoint(point);
    // The divide by w gives -1 to 1, and half of that plus a half gives the viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
    // Depth runs from -1 on the near plane to 1 on the far plane.
    const Vector3 forward = object->GetTransform().Forward();
    const Vector3 eye = object->GetTransform().Position();
    const Vector4 nearClip = camera->ViewProjectionMatrix() * Vector4(eye + forward * 0.5f, 1);
    const Vector4 farClip = camera->ViewProjectionMatrix() * Vector4(eye + forward * 50.0f, 1);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1, 1e-4f);
    EXPECT_NEAR(farClip.z / farClip.w, 1, 1e-3f);
}

TEST_F(CameraTest, RaysLeaveTheNearPlaneThroughWhatTheScreenShows)
{
    object->GetTransform().SetPosition({0, 10, -10});
    object->GetTransform().LookAt({0, 0, 0});
    const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, object->GetTransform().Forward());
    // Only the central ray starts exactly the near distance from the eye; towards the edges the
    // near plane is further away.
    EXPECT_NEAR(glm::length(centre.origin - object->GetTransform().Position()), camera->nearClipPlane, 1e-4f);

    const Vector3 target(2, 0, 3);
    const Vector3 screen = camera->WorldToScreenPoint(target);
    const Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // With a unit direction the dot product is the distance along the ray to the point nearest the
    // target. That point equals the target only if the ray passes through it.
    const float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 1e-3f);
}

TEST_F(CameraTest, AReplacedViewMatrixMovesTheImageUntilReset)
{
    const Vector3 point(0, 0, 10);
    // Multiplying on the left shifts view space after the normal view transform. The point moves
    // right, to about 0.5 + 1 / 5.77 = 0.67, which is the same as an eye at x = -1.
    camera->SetWorldToCameraMatrix(glm::translate(Matrix4(1), Vector3(1, 0, 0)) *
                                   camera->WorldToCameraMatrix());
    EXPECT_GT(camera->WorldToViewportPoint(point).x, 0.5f);
    EXPECT_NEAR(camera->ViewPosition().x, -1, 1e-5f);
    camera->ResetWorldToCameraMatrix();
    ExpectNear(camera->WorldToViewportPoint(point), {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, ViewIgnoresTheCameraScale)
{
    // If scale leaked into the view, the depth of 10 would come out as 10 / 3.
    object->GetTransform().SetLocalScale({3, 3, 3});
    ExpectNear(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndFollowsEnabling)
{
    EXPECT_EQ(Camera::Main(), camera) << "untagged, but the only one";
    SceneObject* other = world.CreateObject("Other");
    other->SetTag("MainCamera");
    auto* tagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), tagged);
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), camera);
    // The tagged camera's object is still inactive, so no candidate remains.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ScreenSizeStaysPositive)
{
    Camera::SetScreenSize(0, -5);
    EXPECT_EQ(Camera::ScreenWidth(), 1);
    EXPECT_EQ(Camera::ScreenHeight(), 1);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1);
}
