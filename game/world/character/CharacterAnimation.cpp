/*
 * Registers CharacterAnimation and its targetAnimator reference with the platform's type system.
 */
#include "game/world/character/CharacterAnimation.h"

#include "game/world/character/CharacterAnimator.h"

PLATFORM_DEFINE_TYPE(Verdalune::CharacterAnimation, "CharacterAnimation", PLATFORM_FIELD(targetAnimator))
