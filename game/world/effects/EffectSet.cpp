/*
 * Plays pooled effects by identifier: Get turns the identifier into a pool name, and PlayFromPool
 * starts an instance from that pool. Both Play overloads take this path, and PooledSet does the
 * search and the playing.
 */
#include "game/world/effects/EffectSet.h"

#include "game/world/effects/InstantEffect.h"
#include "game/world/effects/PooledSet.h"

PLATFORM_DEFINE_TYPE(Verdalune::EffectItem, "EffectItem", PLATFORM_FIELD_AS("template", templateObject),
                     PLATFORM_FIELD(effectId))
PLATFORM_DEFINE_TYPE(Verdalune::EffectSet, "EffectSet", PLATFORM_FIELD(effects))

namespace Verdalune
{
EffectResult EffectSet::Get(EffectId aEffectId) const
{
    EffectResult result;
    result.isFound = PooledSet::FindPoolName(effects, &EffectItem::effectId, aEffectId, result.effectName);
    return result;
}

bool EffectSet::Play(EffectId aEffectId)
{
    // The position is read at the call; nothing here moves the effect along with the object
    // afterwards.
    return Play(aEffectId, GetTransform().Position());
}

bool EffectSet::Play(EffectId aEffectId, const Platform::Vector3& aPosition)
{
    const EffectResult found = Get(aEffectId);
    // The lookup is tested first, so the pool is not asked for a name that was not found.
    return found.isFound && PlayFromPool(found.effectName, aPosition) != nullptr;
}

InstantEffect* EffectSet::PlayFromPool(const std::string& aPoolName, const Platform::Vector3& aPosition)
{
    return PooledSet::PlayFromPool<InstantEffect>(aPoolName, aPosition);
}
} // namespace Verdalune
