#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Verdalune
{
/// A small procedural animator for the low-poly characters: named bool and float parameters, and
/// a walk cycle driven by "IsMoving" and "MoveSpeed" — legs and arms swing about their pivots'
/// x axes and the body bobs, faster with MoveSpeed; standing, the body breathes. Walking and
/// standing blend over a few frames. Any rig part may be left unset.
class CharacterAnimator : public Platform::Component
{
    PLATFORM_COMPONENT(CharacterAnimator, Platform::Component)

public:
    Platform::Ref<Platform::SceneObject> body;
    Platform::Ref<Platform::SceneObject> leftLeg;
    Platform::Ref<Platform::SceneObject> rightLeg;
    Platform::Ref<Platform::SceneObject> leftArm;
    Platform::Ref<Platform::SceneObject> rightArm;
    /// Largest swing of the legs and arms, degrees.
    float legSwing = 35;
    float armSwing = 30;
    /// Body lift at each step, world units.
    float bobHeight = 0.06f;
    /// Walk cycles per second for each unit of "MoveSpeed".
    float cyclesPerMoveSpeed = 0.45f;
    /// Breaths per second and the body's stretch at each.
    float breatheRate = 0.45f;
    float breatheScale = 0.025f;
    /// How fast walking and standing blend, per second.
    float blendSpeed = 8;

    void SetBool(std::string_view aName, bool aValue) { SetFloat(aName, aValue ? 1.0f : 0.0f); }
    void SetFloat(std::string_view aName, float aValue);
    /// False (0) for a parameter never set.
    bool GetBool(std::string_view aName) const { return GetFloat(aName) != 0.0f; }
    float GetFloat(std::string_view aName) const;

    void Start() override;
    void LateUpdate() override;

private:
    struct Parameter
    {
        std::string name;
        float value;
    };
    struct Rest
    {
        Platform::Vector3 position{0};
        Platform::Vector3 scale{1};
        Platform::Quaternion rotation{1, 0, 0, 0};
    };
    static void Swing(Platform::SceneObject* aPart, const Rest& aRest, float aDegrees);

    std::vector<Parameter> _parameters;
    Rest _body, _leftLeg, _rightLeg, _leftArm, _rightArm;
    float _walkWeight = 0;
    float _phase = 0;
    float _breath = 0;
};
} // namespace Verdalune
