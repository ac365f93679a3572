/*
 * Implements rotation, smoothing and normalising helpers on top of glm. Angles come in and go out
 * in degrees and are radians only inside the trigonometry. Euler and EulerAngles must keep to the
 * same rotation order, and RotateTowards takes its step from Angle. Nothing is stored between
 * calls, so the caller keeps SmoothDamp's velocity and passes it back each step.
 */
#include "platform/math/Math.h"

#include <cmath>

namespace Platform::Math
{
Quaternion AngleAxis(float aDegrees, const Vector3& aAxis)
{
    // aAxis must not be zero, as normalize divides by its length.
    return glm::angleAxis(aDegrees * Deg2Rad, glm::normalize(aAxis));
}

Quaternion Euler(const Vector3& aDegrees)
{
    // The rightmost factor acts on a vector first.
    return AngleAxis(aDegrees.y, Up()) * AngleAxis(aDegrees.x, Right()) * AngleAxis(aDegrees.z, Forward());
}

namespace
{
float Wrap360(float aDegrees)
{
    // fmod keeps the sign, so -90 stays -90 and then becomes 270. Adding 360 to a tiny negative
    // can round to exactly 360, which the last line turns into 0.
    float r = std::fmod(aDegrees, 360.0f);
    if (r < 0)
        r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}
} // namespace

Vector3 EulerAngles(const Quaternion& aRotation)
{
    // R = Ry * Rx * Rz: m[1][2] = -sin(x), m[0][2] = sin(y)cos(x), m[2][2] = cos(y)cos(x),
    // m[1][0] = cos(x)sin(z), m[1][1] = cos(x)cos(z) (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(aRotation));
    // glm indexes the column first; this lets the formulas read row, column.
    auto at = [&](int aRow, int aCol) { return m[aCol][aRow]; };
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y = 0;
    float z = 0;
    // From about 89.2 degrees of pitch cos(x) is close to 0, and both atan2 calls would divide up
    // rounding noise.
    if (std::abs(sx) < 0.9999f)
    {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    }
    else
    {
        // Gimbal lock: fold the whole turn into y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp)
{
    Vector3 f = SafeNormalize(aForward);
    if (f == Vector3(0))
        return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(aUp, f);
    // A tiny cross product means aUp is zero or parallel to f. Up() stands in, or Right() when f
    // itself is nearly vertical.
    if (glm::dot(r, r) < 1e-12f)
        r = glm::cross(std::abs(f.y) < 0.99f ? Up() : Right(), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& aA, const Quaternion& aB)
{
    // q and -q are the same rotation, so the sign is dropped; the upper limit keeps acos in range.
    const float d = std::min(std::abs(glm::dot(glm::normalize(aA), glm::normalize(aB))), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& aFrom, const Quaternion& aTo, float aMaxDegrees)
{
    const float angle = Angle(aFrom, aTo);
    if (angle <= 0.0f)
        return aTo;
    // A limit of 10 degrees with 40 to go gives a factor of 0.25.
    return glm::slerp(aFrom, aTo, std::min(1.0f, aMaxDegrees / angle));
}

float MoveTowards(float aCurrent, float aTarget, float aMaxDelta)
{
    if (std::abs(aTarget - aCurrent) <= aMaxDelta)
        return aTarget;
    return aCurrent + (aTarget > aCurrent ? aMaxDelta : -aMaxDelta);
}

Vector3 MoveTowards(const Vector3& aCurrent, const Vector3& aTarget, float aMaxDelta)
{
    const Vector3 d = aTarget - aCurrent;
    const float len = glm::length(d);
    // The zero test matters for a negative aMaxDelta, where the division below would be 0 / 0.
    if (len <= aMaxDelta || len == 0.0f)
        return aTarget;
    return aCurrent + d / len * aMaxDelta;
}

float SmoothDamp(float aCurrent, float aTarget, float& aVelocity, float aSmoothTime, float aDeltaTime)
{
    // Keeps omega finite when the smooth time is 0.
    aSmoothTime = std::max(0.0001f, aSmoothTime);
    const float omega = 2.0f / aSmoothTime;
    const float x = omega * aDeltaTime;
    // Approximates e^-x without calling exp: x = 1 gives about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = aCurrent - aTarget;
    const float temp = (aVelocity + omega * change) * aDeltaTime;
    aVelocity = (aVelocity - omega * temp) * exp;
    float result = aTarget + (change + temp) * exp;
    // True when the step crossed the target; it then stops there with velocity 0.
    if ((aTarget - aCurrent > 0.0f) == (result > aTarget))
    {
        result = aTarget;
        aVelocity = aDeltaTime > 0 ? (result - aTarget) / aDeltaTime : 0.0f;
    }
    return result;
}

Vector3 SmoothDamp(const Vector3& aCurrent, const Vector3& aTarget, Vector3& aVelocity, float aSmoothTime,
                   float aDeltaTime)
{
    return {SmoothDamp(aCurrent.x, aTarget.x, aVelocity.x, aSmoothTime, aDeltaTime),
            SmoothDamp(aCurrent.y, aTarget.y, aVelocity.y, aSmoothTime, aDeltaTime),
            SmoothDamp(aCurrent.z, aTarget.z, aVelocity.z, aSmoothTime, aDeltaTime)};
}

Vector3 SafeNormalize(const Vector3& aValue)
{
    // Compares the squared length, so vectors up to about 1e-6 long count as zero. LookRotation
    // relies on that exact zero result.
    const float len2 = glm::dot(aValue, aValue);
    return len2 > 1e-12f ? aValue / std::sqrt(len2) : Vector3(0);
}
} // namespace Platform::Math
