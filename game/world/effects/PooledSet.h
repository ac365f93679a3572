#pragma once

#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "framework/pools/KorPool.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

#include <string>
#include <vector>

namespace Verdalune::PooledSet
{
/// The pool name of the first row whose identifier field (aIdField) is aId: the name of its
/// template. Rows without a template are skipped; false when no row matches.
template <class TItem, class TId>
bool FindPoolName(const std::vector<TItem>& aItems, TId TItem::*aIdField, TId aId, std::string& aPoolName)
{
    for (const TItem& item : aItems)
        if (item.*aIdField == aId && item.templateObject != nullptr)
        {
            aPoolName = item.templateObject->Name();
            return true;
        }
    return false;
}

/// Takes an instance of TInstance from the pool aPoolName and plays it at aPosition; null when the
/// pool has none free. The pool's hook registers the instance's entity; it is added here only when
/// it is not in the engine yet, since a second registration would leave a listing behind after
/// the instance went back to its pool.
template <class TInstance>
TInstance* PlayFromPool(const std::string& aPoolName, const Platform::Vector3& aPosition)
{
    Platform::SceneObject* object = Korvane::KorPool::Get(aPoolName);
    TInstance* instance = object != nullptr ? object->GetComponent<TInstance>() : nullptr;
    if (instance == nullptr)
        return nullptr;
    if (auto* entity = object->GetComponent<Korvane::KorEntity>();
        entity != nullptr && !entity->IsAddedToEngine())
        Korvane::KorEngine::AddEntity(*entity);
    instance->Play(aPosition);
    return instance;
}
} // namespace Verdalune::PooledSet
