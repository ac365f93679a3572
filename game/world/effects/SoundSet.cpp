#include "game/world/effects/SoundSet.h"

#include "framework/pools/KorPool.h"
#include "game/world/effects/InstantSound.h"

PLATFORM_DEFINE_TYPE(Verdalune::SoundItem, "SoundItem", PLATFORM_FIELD_AS("template", templateObject),
                     PLATFORM_FIELD(kind))
PLATFORM_DEFINE_TYPE(Verdalune::SoundSet, "SoundSet", PLATFORM_FIELD(sounds))

namespace Verdalune
{
SoundResult SoundSet::Get(SoundId aSoundId) const
{
    for (const SoundItem& item : sounds)
        if (item.kind == aSoundId && item.templateObject != nullptr)
            return {true, item.templateObject->Name()};
    return {};
}

void SoundSet::Play(SoundId aSoundId)
{
    Play(aSoundId, GetTransform().Position());
}

InstantSound* SoundSet::Play(SoundId aSoundId, const Platform::Vector3& aPosition)
{
    const SoundResult found = Get(aSoundId);
    if (!found.isFound)
        return nullptr;
    InstantSound* sound = Korvane::KorPool::Get<InstantSound>(std::string_view(found.soundName));
    if (sound != nullptr)
        sound->Play(aPosition);
    return sound;
}
} // namespace Verdalune
