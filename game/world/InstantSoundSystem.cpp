/*
 * Hands a sound and its poolable to the countdown helper shared with InstantEffectSystem.
 */
#include "game/world/InstantSoundSystem.h"

#include "game/world/InstantCountdown.h"

namespace Verdalune
{
void InstantSoundSystem::UpdateNode(InstantSound* aSound, Korvane::KorPoolable* aPoolable)
{
    CountDownAndReturn(*aSound, *aPoolable);
}
} // namespace Verdalune
