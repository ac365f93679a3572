#pragma once

#include "game/world/effects/EffectId.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Verdalune
{
class InstantEffect;

/// One row of an effect set: the template whose name is the pool name, and its identifier.
struct EffectItem
{
    PLATFORM_STRUCT(EffectItem)

    Platform::Ref<Platform::SceneObject> templateObject;
    EffectId effectId = EffectId::None;
};

struct EffectResult
{
    bool isFound = false;
    std::string effectName;
};

/// The effects an object can play, by identifier, from the pools named after their templates.
/// SoundSet is its twin; both look up and play through PooledSet.h. (Their field names and the
/// results of Play differ because the saved templates and their callers expect them so.)
class EffectSet : public Platform::Component
{
    PLATFORM_COMPONENT(EffectSet, Platform::Component)

public:
    std::vector<EffectItem> effects;

    /// The first item of that identifier.
    EffectResult Get(EffectId aEffectId) const;
    /// Plays at this object's position; true when an effect was started.
    bool Play(EffectId aEffectId);
    /// Plays at a world position; false for an unknown identifier or an exhausted pool.
    bool Play(EffectId aEffectId, const Platform::Vector3& aPosition);

    /// Takes an effect from the pool aPoolName and plays it at aPosition; null when the pool has
    /// none free (the water gun's splashes and the lobby's burst come this way).
    static InstantEffect* PlayFromPool(const std::string& aPoolName, const Platform::Vector3& aPosition);
};
} // namespace Verdalune
