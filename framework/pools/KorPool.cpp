/*
 * Keeps one shared list of template stocks and routes requests to them. Add builds a container
 * under the current parent and fills it before listing it, so SetParent has to come first for new
 * containers to go under that parent. A request by name is reduced to a hash, the first container
 * with that hash supplies the instance, and the overloads with a pose then move it. After Clear,
 * lookups find nothing until Add runs again.
 */
#include "framework/pools/KorPool.h"

#include "framework/log/A.h"
#include "framework/pools/KorPoolContainer.h"
#include "framework/pools/KorPoolable.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Korvane
{
Platform::Ref<Platform::Transform> KorPool::_parent;
std::vector<std::unique_ptr<KorPoolContainer>> KorPool::_pools;

std::size_t KorPool::PoolCount()
{
    return _pools.size();
}

std::size_t KorPool::LiveInstanceCount()
{
    std::size_t count = 0;
    for (const auto& container : _pools)
        count += static_cast<std::size_t>(container->LiveCount());
    return count;
}

void KorPool::SetParent(Platform::Transform* aParent)
{
    _parent = aParent;
}

KorPoolContainer* KorPool::Add(const KorPoolPreset::Item& aSource)
{
    if (aSource.templateObject == nullptr)
    {
        A::Editor::Warning("Can't make a pool for a preset item without a template!", "KorPool");
        return nullptr;
    }
    Platform::SceneObject* holder = Platform::World::Current().CreateObject(
        aSource.templateObject->Name(), _parent != nullptr ? &_parent->Object() : nullptr);
    // Each instance made below stores this container's address. The unique_ptr keeps that address
    // fixed through the move into _pools and through later reallocations of the vector.
    auto container = std::make_unique<KorPoolContainer>(aSource, holder->GetTransform());
    // Populate leaves an instance active and off the stack; the Add around it deactivates and
    // stacks it. With an initialSize of zero the stock starts empty and depends on growth.
    for (int i = 0; i < aSource.initialSize; ++i)
        container->Add(container->Populate());
    _pools.push_back(std::move(container));
    return _pools.back().get();
}

Platform::SceneObject* KorPool::Get(int aHash)
{
    KorPoolContainer* container = GetContainer(aHash);
    if (container == nullptr)
    {
        A::Editor::Warning(A::Format("Can't find the `{0}` in the pool!", aHash), "KorPool");
        return nullptr;
    }
    KorPoolable* poolable = container->Get();
    return poolable != nullptr ? &poolable->Object() : nullptr;
}

Platform::SceneObject* KorPool::Get(std::string_view aName)
{
    return Get(KorPoolContainer::Hash(aName));
}

Platform::SceneObject* KorPool::Get(int aHash, const Platform::Vector3& aPosition)
{
    // Activation happens inside this call, so whatever runs during it still sees the object's
    // earlier pose.
    Platform::SceneObject* object = Get(aHash);
    if (object != nullptr)
        object->GetTransform().SetPosition(aPosition);
    return object;
}

Platform::SceneObject* KorPool::Get(std::string_view aName, const Platform::Vector3& aPosition)
{
    return Get(KorPoolContainer::Hash(aName), aPosition);
}

Platform::SceneObject* KorPool::Get(int aHash, const Platform::Vector3& aPosition,
                                    const Platform::Quaternion& aRotation)
{
    Platform::SceneObject* object = Get(aHash);
    if (object != nullptr)
        object->GetTransform().SetPositionAndRotation(aPosition, aRotation);
    return object;
}

Platform::SceneObject* KorPool::Get(std::string_view aName, const Platform::Vector3& aPosition,
                                    const Platform::Quaternion& aRotation)
{
    return Get(KorPoolContainer::Hash(aName), aPosition, aRotation);
}

KorPoolContainer* KorPool::GetContainer(std::string_view aName)
{
    for (const auto& container : _pools)
        if (container->name == aName)
            return container.get();
    return nullptr;
}

// Scans in load order: if two containers share a hash, the one added first answers and Get doesn't
// reach the other.
KorPoolContainer* KorPool::GetContainer(int aHash)
{
    for (const auto& container : _pools)
        if (container->hash == aHash)
            return container.get();
    return nullptr;
}

std::vector<std::string> KorPool::GetPoolNames()
{
    std::vector<std::string> names;
    names.reserve(_pools.size());
    for (const auto& container : _pools)
        names.push_back(container->name);
    return names;
}

void KorPool::DebugInfo()
{
    for (const auto& container : _pools)
        if (container->GrowCount() > 0)
            A::LogForce(A::Format("Pool `{0}` grew by {1}", container->name, container->GrowCount()),
                        "KorPool");
}

void KorPool::Clear()
{
    // Each container's destructor detaches its surviving instances; their scene objects are not
    // destroyed here.
    _pools.clear();
    _parent.Reset();
}
} // namespace Korvane
