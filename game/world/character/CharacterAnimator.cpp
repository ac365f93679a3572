/*
 * Poses a character's limbs and body from code, using the parameters "IsMoving" and "MoveSpeed".
 * Start records the rest pose of each part, and LateUpdate then builds every pose from that rest
 * pose rather than from the last frame, so offsets never pile up. One weight, _walkWeight, fades
 * the walk in while it fades the breathing out, and two separate phases drive the two motions.
 */
#include "game/world/character/CharacterAnimator.h"

#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::CharacterAnimator, "CharacterAnimator", PLATFORM_FIELD(body),
                     PLATFORM_FIELD(leftLeg), PLATFORM_FIELD(rightLeg), PLATFORM_FIELD(leftArm),
                     PLATFORM_FIELD(rightArm), PLATFORM_FIELD(legSwing), PLATFORM_FIELD(armSwing),
                     PLATFORM_FIELD(bobHeight), PLATFORM_FIELD(cyclesPerMoveSpeed),
                     PLATFORM_FIELD(breatheRate), PLATFORM_FIELD(breatheScale), PLATFORM_FIELD(blendSpeed))

namespace Verdalune
{
using Platform::Vector3;

namespace
{
constexpr float TwoPi = 2.0f * Platform::Math::Pi;
}

void CharacterAnimator::SetFloat(std::string_view aName, float aValue)
{
    // A name is appended only when the search fails, so each name has one entry and the first
    // match is the right one.
    for (Parameter& parameter : _parameters)
    {
        if (parameter.name == aName)
        {
            parameter.value = aValue;
            return;
        }
    }
    _parameters.push_back({std::string(aName), aValue});
}

float CharacterAnimator::GetFloat(std::string_view aName) const
{
    for (const Parameter& parameter : _parameters)
        if (parameter.name == aName)
            return parameter.value;
    return 0.0f;
}

void CharacterAnimator::Start()
{
    // Must run before the first LateUpdate, or an animated pose would be recorded as rest. An
    // unset part keeps the default Rest, which is never applied.
    const auto rest = [](Platform::SceneObject* aPart, Rest& aRest)
    {
        if (aPart == nullptr)
            return;
        const Platform::Transform& transform = aPart->GetTransform();
        aRest = {transform.LocalPosition(), transform.LocalScale(), transform.LocalRotation()};
    };
    rest(body, _body);
    rest(leftLeg, _leftLeg);
    rest(rightLeg, _rightLeg);
    rest(leftArm, _leftArm);
    rest(rightArm, _rightArm);
}

void CharacterAnimator::Swing(Platform::SceneObject* aPart, const Rest& aRest, float aDegrees)
{
    // The swing is multiplied on the right of the rest rotation, so it turns about the part's own
    // x axis as it stands at rest.
    if (aPart != nullptr)
        aPart->GetTransform().SetLocalRotation(aRest.rotation *
                                               Platform::Math::AngleAxis(aDegrees, {1, 0, 0}));
}

void CharacterAnimator::LateUpdate()
{
    const float dt = Platform::Time::DeltaTime();
    const float goal = GetBool("IsMoving") ? 1.0f : 0.0f;
    // Closes a share of the remaining gap each frame: at 60 frames per second and blendSpeed 8
    // about 13%. The clamp keeps a long frame from overshooting the goal.
    _walkWeight += (goal - _walkWeight) * Platform::Math::Clamp01(dt * blendSpeed);
    // The cycle keeps its phase while standing, so walking resumes without a jump.
    if (_walkWeight > 0.001f)
        _phase = std::fmod(_phase + dt * std::max(GetFloat("MoveSpeed"), 0.0f) * cyclesPerMoveSpeed * TwoPi,
                           TwoPi);
    // Breathing advances even while walking; only its weight fades. Wrapping at a full turn keeps
    // the value small, so that float precision does not degrade over time.
    _breath = std::fmod(_breath + dt * breatheRate * TwoPi, TwoPi);

    // The opposite signs below move the left leg with the right arm, and the right leg with the
    // left arm.
    const float stride = std::sin(_phase) * _walkWeight;
    const float idleSway = std::sin(_breath) * (1.0f - _walkWeight);
    Swing(leftLeg, _leftLeg, legSwing * stride);
    Swing(rightLeg, _rightLeg, -legSwing * stride);
    Swing(leftArm, _leftArm, -armSwing * stride + 3.0f * idleSway);
    Swing(rightArm, _rightArm, armSwing * stride + 3.0f * idleSway);
    if (body != nullptr)
    {
        Platform::Transform& transform = body->GetTransform();
        // The absolute cosine peaks twice per cycle, when the legs pass each other, and is 0 at
        // the widest stride, giving one lift per step.
        const float bob = bobHeight * std::fabs(std::cos(_phase)) * _walkWeight;
        const float stretch = breatheScale * idleSway;
        transform.SetLocalPosition(_body.position + Vector3(0, bob, 0));
        // Width and depth lose half of what the height gains, so the volume stays almost constant:
        // a stretch of 0.025 scales by 0.9875, 1.025 and 0.9875.
        transform.SetLocalScale(_body.scale *
                                Vector3(1.0f - 0.5f * stretch, 1.0f + stretch, 1.0f - 0.5f * stretch));
    }
}
} // namespace Verdalune
