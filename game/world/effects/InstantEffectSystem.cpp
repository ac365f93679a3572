/*
 * Hands an effect and its poolable to CountDownAndReturn, the same countdown InstantSoundSystem
 * uses.
 */
#include "game/world/effects/InstantEffectSystem.h"

#include "game/world/effects/InstantCountdown.h"

namespace Verdalune
{
void InstantEffectSystem::UpdateNode(InstantEffect* aEffect, Korvane::KorPoolable* aPoolable)
{
    CountDownAndReturn(*aEffect, *aPoolable);
}
} // namespace Verdalune
