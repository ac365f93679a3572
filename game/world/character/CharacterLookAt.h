#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// Turns the visible model (a child; the entity's root is not rotated) towards where the entity
/// walks, or towards a look target.
class CharacterLookAt : public Platform::Component
{
    PLATFORM_COMPONENT(CharacterLookAt, Platform::Component)

public:
    Platform::Ref<Platform::SceneObject> model;
    /// Interpolation rate of the turn, per second.
    float turnSpeed = 8;
    /// A target farther than this from the model is dropped, unless forced.
    float maxTargetDistance = 3;
    bool forceLookAtTarget = false;
    bool hasTarget = false;
    Platform::Ref<Platform::SceneObject> target;

    void SetLookTarget(Platform::SceneObject* aTarget, bool aForceLookAtTarget);
    void ClearTarget();
};
} // namespace Verdalune
