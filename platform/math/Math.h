#pragma once
// Math types of the whole game. World frame: left-handed, y up, +z forward, +x right.
// Euler angles are in degrees and applied z, then x, then y (a yaw of +90 turns +z into +x).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform
{
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Math
{
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

/// Rotation from Euler angles in degrees (z first, then x, then y).
Quaternion Euler(const Vector3& aDegrees);
inline Quaternion Euler(float aX, float aY, float aZ)
{
    return Euler(Vector3(aX, aY, aZ));
}
/// Euler angles in degrees, each in [0, 360), of a rotation built as Euler() builds it.
Vector3 EulerAngles(const Quaternion& aRotation);
/// Rotation of aDegrees about aAxis (normalised by the call).
Quaternion AngleAxis(float aDegrees, const Vector3& aAxis);
/// Rotation whose +z points along aForward and whose +y is as close to aUp as possible.
Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp = Vector3(0, 1, 0));
/// Rotates from aFrom towards aTo by at most aMaxDegrees.
Quaternion RotateTowards(const Quaternion& aFrom, const Quaternion& aTo, float aMaxDegrees);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& aA, const Quaternion& aB);

inline Vector3 Forward()
{
    return {0, 0, 1};
}
inline Vector3 Up()
{
    return {0, 1, 0};
}
inline Vector3 Right()
{
    return {1, 0, 0};
}

inline float Clamp01(float aValue)
{
    return aValue < 0 ? 0 : (aValue > 1 ? 1 : aValue);
}
inline float Clamp(float aValue, float aMin, float aMax)
{
    return aValue < aMin ? aMin : (aValue > aMax ? aMax : aValue);
}
inline float Lerp(float aA, float aB, float aT)
{
    return aA + (aB - aA) * Clamp01(aT);
}
inline float LerpUnclamped(float aA, float aB, float aT)
{
    return aA + (aB - aA) * aT;
}
inline float InverseLerp(float aA, float aB, float aValue)
{
    return aA == aB ? 0.0f : Clamp01((aValue - aA) / (aB - aA));
}
float MoveTowards(float aCurrent, float aTarget, float aMaxDelta);
Vector3 MoveTowards(const Vector3& aCurrent, const Vector3& aTarget, float aMaxDelta);
/// Critically damped spring towards aTarget, as game engines' SmoothDamp.
float SmoothDamp(float aCurrent, float aTarget, float& aVelocity, float aSmoothTime, float aDeltaTime);
Vector3 SmoothDamp(const Vector3& aCurrent, const Vector3& aTarget, Vector3& aVelocity, float aSmoothTime,
                   float aDeltaTime);
/// Length-safe normalisation: the zero vector stays zero.
Vector3 SafeNormalize(const Vector3& aValue);
} // namespace Math
} // namespace Platform
