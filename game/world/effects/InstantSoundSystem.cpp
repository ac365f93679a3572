/*
 * Hands a sound and its poolable to CountDownAndReturn, the same countdown InstantEffectSystem
 * uses.
 */
#include "game/world/effects/InstantSoundSystem.h"

#include "game/world/effects/InstantCountdown.h"

namespace Verdalune
{
void InstantSoundSystem::UpdateNode(InstantSound* aSound, Korvane::KorPoolable* aPoolable)
{
    CountDownAndReturn(*aSound, *aPoolable);
}
} // namespace Verdalune
