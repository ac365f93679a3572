#pragma once

#include "game/world/effects/EffectId.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Verdalune
{
class InstantSound;

/// One row of a sound set: the template whose name is the pool name, and its identifier.
struct SoundItem
{
    PLATFORM_STRUCT(SoundItem)

    Platform::Ref<Platform::SceneObject> templateObject;
    SoundId kind = SoundId::None;
};

struct SoundResult
{
    bool isFound = false;
    std::string soundName;
};

/// The sounds an object can play, by identifier, from the pools named after their templates;
/// EffectSet's twin (see there).
class SoundSet : public Platform::Component
{
    PLATFORM_COMPONENT(SoundSet, Platform::Component)

public:
    std::vector<SoundItem> sounds;

    SoundResult Get(SoundId aSoundId) const;
    void Play(SoundId aSoundId);
    /// The instance that was started, or null (unknown identifier, exhausted pool).
    InstantSound* Play(SoundId aSoundId, const Platform::Vector3& aPosition);
};
} // namespace Verdalune
