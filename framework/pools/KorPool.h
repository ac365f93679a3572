#pragma once

#include "framework/pools/KorPoolPreset.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Transform;
}

namespace Korvane
{
class KorPoolContainer;

/// Every pool of the run, in load order. Objects are taken by their template's name (matched by
/// hash) and come back through KorPoolable::ReturnToPool. Containers live for the whole run.
class KorPool
{
public:
    /// The object that new containers go under (the loader's "Pools"); null puts them at the root.
    static void SetParent(Platform::Transform* aParent);
    static Platform::Transform* Parent() { return _parent; }

    /// A container for aSource's template, filled with its initial instances, all free and
    /// inactive. Null, with a warning, when the item has no template.
    static KorPoolContainer* Add(const KorPoolPreset::Item& aSource);

    /// A free instance, activated, or null: with a warning when no container has the name, without
    /// one when its container has nothing to give. The positioned forms place the object (world
    /// pose) after it is activated.
    static Platform::SceneObject* Get(std::string_view aName);
    static Platform::SceneObject* Get(int aHash);
    static Platform::SceneObject* Get(std::string_view aName, const Platform::Vector3& aPosition);
    static Platform::SceneObject* Get(int aHash, const Platform::Vector3& aPosition);
    static Platform::SceneObject* Get(std::string_view aName, const Platform::Vector3& aPosition,
                                      const Platform::Quaternion& aRotation);
    static Platform::SceneObject* Get(int aHash, const Platform::Vector3& aPosition,
                                      const Platform::Quaternion& aRotation);

    /// The component T of what Get returns; null when there is no object.
    template <class T, class TKey, class... TPose>
    static T* Get(const TKey& aKey, const TPose&... aPose)
    {
        Platform::SceneObject* object = Get(aKey, aPose...);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    /// By name equality.
    static KorPoolContainer* GetContainer(std::string_view aName);
    static KorPoolContainer* GetContainer(int aHash);
    static std::vector<std::string> GetPoolNames();
    static std::size_t PoolCount();
    /// Instances made by every pool that still exist, free or taken.
    static std::size_t LiveInstanceCount();

    /// Logs, for every container that made instances, how many.
    static void DebugInfo();

    /// Forgets every container and the parent (tests, a new world); instances that still exist
    /// stop pointing at their containers.
    static void Clear();

private:
    static Platform::Ref<Platform::Transform> _parent;
    static std::vector<std::unique_ptr<KorPoolContainer>> _pools;
};
} // namespace Korvane
