/*
 * Ties an entity's place in the engine to two events of its pooled object. Link first drops any
 * earlier subscriptions, so an instance serves one pair at a time. The callbacks capture this,
 * which is why the destructor unlinks and copying is disabled.
 */
#include "game/world/common/PoolEntityLink.h"

#include "framework/core/KorEngine.h"
#include "framework/pools/KorPoolable.h"

namespace Verdalune
{
void PoolEntityLink::Link(Korvane::KorPoolable* aPoolable, Korvane::KorEntity* aEntity)
{
    Unlink();
    if (aPoolable == nullptr || aEntity == nullptr)
        return;
    _poolable = aPoolable;
    _entity = aEntity;
    _taken = aPoolable->EventExtractedFromPool.Add(
        [this]
        {
            if (_entity != nullptr)
                Korvane::KorEngine::AddEntity(*_entity);
        });
    _returned = aPoolable->EventPlacedToPool.Add(
        [this]
        {
            // The entity may have left the engine by another way, so it is removed only if it is
            // still added.
            if (_entity != nullptr && _entity->IsAddedToEngine())
                Korvane::KorEngine::RemoveEntity(*_entity);
        });
}

void PoolEntityLink::Unlink()
{
    // Null when nothing is linked, so a repeated Unlink does nothing, as when an owner unlinks
    // before the destructor does.
    if (_poolable != nullptr)
    {
        _poolable->EventExtractedFromPool.Remove(_taken);
        _poolable->EventPlacedToPool.Remove(_returned);
    }
    _poolable.Reset();
    _entity.Reset();
    _taken = _returned = 0;
}
} // namespace Verdalune
