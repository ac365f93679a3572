/*
 * Hands an effect and its poolable to the countdown helper that InstantSoundSystem also uses.
 */
#include "game/world/InstantEffectSystem.h"

#include "game/world/InstantCountdown.h"

namespace Verdalune
{
void InstantEffectSystem::UpdateNode(InstantEffect* aEffect, Korvane::KorPoolable* aPoolable)
{
    CountDownAndReturn(*aEffect, *aPoolable);
}
} // namespace Verdalune
