/*
 * Registers the look-at component and switches its target state, which CharacterLookAtSystem reads
 * and may clear itself.
 */
#include "game/world/character/CharacterLookAt.h"

PLATFORM_DEFINE_TYPE(Verdalune::CharacterLookAt, "CharacterLookAt", PLATFORM_FIELD(model),
                     PLATFORM_FIELD(turnSpeed), PLATFORM_FIELD(maxTargetDistance),
                     PLATFORM_FIELD(forceLookAtTarget), PLATFORM_FIELD(hasTarget), PLATFORM_FIELD(target))

namespace Verdalune
{
void CharacterLookAt::SetLookTarget(Platform::SceneObject* aTarget, bool aForceLookAtTarget)
{
    target = aTarget;
    // Kept apart from target so that the system can tell a target that went away, null with
    // hasTarget still true, from none being set.
    hasTarget = true;
    forceLookAtTarget = aForceLookAtTarget;
}

void CharacterLookAt::ClearTarget()
{
    target = nullptr;
    hasTarget = false;
    forceLookAtTarget = false;
}
} // namespace Verdalune
