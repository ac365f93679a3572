/*
 * Checks the conventions of the math helpers: rotation direction and order, look rotations,
 * curves, and movement towards a target. Rotations are compared by what they do to a vector,
 * because different angles or quaternions can describe the same rotation.
 */
#include "platform/math/Math.h"
#include "platform/math/Curve.h"

#include "tests/common/VectorAssertions.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Euler, AxisConventions)
{
    // Yaw +90 turns +z into +x; pitch +90 turns +z into -y; roll +90 turns +x into +y.
    ExpectNear(Math::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Math::Euler(90, 0, 0) * Vector3(0, 0, 1), {0, -1, 0});
    ExpectNear(Math::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
}

TEST(Euler, AppliesZThenXThenY)
{
    // In a quaternion product the rightmost factor acts first, hence Z, X, Y. Three different
    // angles and a vector without zero components make a wrong order show up.
    const Quaternion combined = Math::Euler(30, 40, 50);
    const Quaternion manual = Math::AngleAxis(40, Math::Up()) * Math::AngleAxis(30, Math::Right()) *
                              Math::AngleAxis(50, Math::Forward());
    ExpectNear(combined * Vector3(0.3f, -0.2f, 0.9f), manual * Vector3(0.3f, -0.2f, 0.9f));
}

TEST(Euler, RoundTripsThroughAngles)
{
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 300}};
    for (const Vector3& angles : cases)
    {
        const Vector3 back = Math::EulerAngles(Math::Euler(angles));
        ExpectNear(Math::Euler(back) * Vector3(1, 2, 3), Math::Euler(angles) * Vector3(1, 2, 3), 1e-3f);
        // Yaw must come back within 0 to 360, so 270 may not return as -90.
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
}

TEST(LookRotation, PointsForwardAlongDirection)
{
    ExpectNear(Math::LookRotation({1, 0, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    // The direction need not have unit length, and turning round must keep up pointing up.
    ExpectNear(Math::LookRotation({0, 0, -2}) * Vector3(0, 1, 0), {0, 1, 0});
    // Straight up still gives a valid rotation instead of NaN.
    const Vector3 up = Math::LookRotation({0, 1, 0}) * Vector3(0, 0, 1);
    ExpectNear(up, {0, 1, 0});
}

TEST(Curve, HermiteBetweenKeysAndClampedOutside)
{
    // The slope is 4 / 2 = 2, so 0.5 gives 1 and 1.5 gives 3; outside the keys the end values 0
    // and 4 hold.
    const Curve line = Curve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 4);

    // With flat tangents at both ends the curve is 3t² - 2t³, which is 0.028 at 0.1 and exactly
    // half way at 0.5.
    const Curve smooth = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f); // flat start
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0);
}

TEST(MathHelpers, MoveTowardsAndSmoothDampReachTarget)
{
    EXPECT_FLOAT_EQ(Math::MoveTowards(0, 10, 3), 3);
    // Only 1 is left to go, less than the step of 3, so the result lands on the target without
    // overshooting.
    EXPECT_FLOAT_EQ(Math::MoveTowards(9, 10, 3), 10);
    // SmoothDamp keeps its speed here between calls, so each smoothed value needs its own
    // variable. 600 steps are ten seconds, far longer than the smoothing time of 0.3.
    float velocity = 0;
    float value = 0;
    for (int i = 0; i < 600; ++i)
        value = Math::SmoothDamp(value, 5, velocity, 0.3f, 1.0f / 60.0f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    // A zero vector has no direction, and dividing by its length would give NaN.
    ExpectNear(Math::SafeNormalize(Vector3(0)), Vector3(0));
}
