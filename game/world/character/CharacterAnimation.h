#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
class CharacterAnimator;

/// Feeds the walking state to the model's animator.
class CharacterAnimation : public Platform::Component
{
    PLATFORM_COMPONENT(CharacterAnimation, Platform::Component)

public:
    /// Receives "IsMoving" and "MoveSpeed"; nothing is fed while unset.
    Platform::Ref<CharacterAnimator> targetAnimator;
};
} // namespace Verdalune
