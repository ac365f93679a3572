#include "game/world/effects/EffectSet.h"

#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "framework/pools/KorPool.h"
#include "game/world/effects/InstantEffect.h"

PLATFORM_DEFINE_TYPE(Verdalune::EffectItem, "EffectItem", PLATFORM_FIELD_AS("template", templateObject),
                     PLATFORM_FIELD(effectId))
PLATFORM_DEFINE_TYPE(Verdalune::EffectSet, "EffectSet", PLATFORM_FIELD(effects))

namespace Verdalune
{
EffectResult EffectSet::Get(EffectId aEffectId) const
{
    for (const EffectItem& item : effects)
        if (item.effectId == aEffectId && item.templateObject != nullptr)
            return {true, item.templateObject->Name()};
    return {};
}

bool EffectSet::Play(EffectId aEffectId)
{
    return Play(aEffectId, GetTransform().Position());
}

bool EffectSet::Play(EffectId aEffectId, const Platform::Vector3& aPosition)
{
    const EffectResult found = Get(aEffectId);
    return found.isFound && PlayFromPool(found.effectName, aPosition) != nullptr;
}

InstantEffect* EffectSet::PlayFromPool(const std::string& aPoolName, const Platform::Vector3& aPosition)
{
    Platform::SceneObject* object = Korvane::KorPool::Get(aPoolName);
    InstantEffect* effect = object != nullptr ? object->GetComponent<InstantEffect>() : nullptr;
    if (effect == nullptr)
        return nullptr;
    // The pool's hook has registered the entity already; a second registration would leave a
    // listing behind after the effect went back to its pool.
    if (auto* entity = object->GetComponent<Korvane::KorEntity>();
        entity != nullptr && !entity->IsAddedToEngine())
        Korvane::KorEngine::AddEntity(*entity);
    effect->Play(aPosition);
    return effect;
}
} // namespace Verdalune
