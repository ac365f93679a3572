/*
 * Registers the CharacterAnimation component type with its targetAnimator field.
 */
#include "game/world/CharacterAnimation.h"

#include "game/world/CharacterAnimator.h"

PLATFORM_DEFINE_TYPE(Verdalune::CharacterAnimation, "CharacterAnimation", PLATFORM_FIELD(targetAnimator))
