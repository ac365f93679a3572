/*
 * Resolves a sound identifier to a pool name, then takes an instance from that pool and starts it.
 * The overload without a position plays at this object's own place and drops the instance.
 */
#include "game/world/effects/SoundSet.h"

#include "game/world/effects/InstantSound.h"
#include "game/world/effects/PooledSet.h"

PLATFORM_DEFINE_TYPE(Verdalune::SoundItem, "SoundItem", PLATFORM_FIELD_AS("template", templateObject),
                     PLATFORM_FIELD(kind))
PLATFORM_DEFINE_TYPE(Verdalune::SoundSet, "SoundSet", PLATFORM_FIELD(sounds))

namespace Verdalune
{
SoundResult SoundSet::Get(SoundId aSoundId) const
{
    SoundResult result;
    result.isFound = PooledSet::FindPoolName(sounds, &SoundItem::kind, aSoundId, result.soundName);
    return result;
}

void SoundSet::Play(SoundId aSoundId)
{
    Play(aSoundId, GetTransform().Position());
}

InstantSound* SoundSet::Play(SoundId aSoundId, const Platform::Vector3& aPosition)
{
    const SoundResult found = Get(aSoundId);
    // An unknown identifier ends here, before any pool is asked.
    return found.isFound ? PooledSet::PlayFromPool<InstantSound>(found.soundName, aPosition) : nullptr;
}
} // namespace Verdalune
