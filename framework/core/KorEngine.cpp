#include "framework/core/KorEngine.h"

#include "framework/core/KorScenario.h"
#include "framework/log/A.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvane
{
namespace
{
struct FamilyEntry
{
    std::type_index nodeType;
    std::shared_ptr<IFamily<>> family;
};

struct State
{
    // A family dropped while the families are walked leaves a hole (family null), squeezed out
    // when the outermost walk ends, so that the walk visits every other family once. The dropped
    // family itself waits in `dropped` until then, so the walk holds the families by plain
    // pointer: no reference count changes per entity and family.
    std::vector<FamilyEntry> families;
    std::vector<std::shared_ptr<IFamily<>>> dropped;
    int walkingFamilies = 0;
    // Registration order. Unregistering leaves a hole (entity null), so it costs no search and
    // no shifting; holes are squeezed out when they pile up and nobody walks the list.
    std::vector<KorEntity*> entities;
    std::size_t holes = 0;
    int walking = 0;
    // Registration indices free for reuse, and the next new one.
    std::vector<std::uint32_t> freeIndices;
    std::uint32_t nextIndex = 0;
    std::shared_ptr<KorBaseScenario> scenario = std::make_shared<KorScenario>("Systems");
};

// Never destroyed: entities may unregister from their destructors during exit.
State& Engine()
{
    static State* state = new State();
    return *state;
}

struct ListingWalk
{
    ListingWalk() { ++Engine().walking; }
    ~ListingWalk() { --Engine().walking; }
};

// Visits families by index: a handler may add or drop families.
template <class TVisit>
void ForEachFamily(TVisit aVisit)
{
    State& engine = Engine();
    ++engine.walkingFamilies;
    for (std::size_t i = 0; i < engine.families.size(); ++i)
        if (IFamily<>* family = engine.families[i].family.get())
            aVisit(*family);
    if (--engine.walkingFamilies == 0 && !engine.dropped.empty())
    {
        std::erase_if(engine.families, [](const FamilyEntry& aEntry) { return aEntry.family == nullptr; });
        engine.dropped.clear();
    }
}

using EntityVisit = void (*)(KorEntity&);

void Scan(Platform::Transform& aParent, EntityVisit aVisit)
{
    if (auto* entity = aParent.Object().GetComponent<KorEntity>())
        aVisit(*entity);
    for (std::size_t i = 0; i < aParent.ChildCount(); ++i)
    {
        Platform::Transform& child = aParent.GetChild(i);
        if (child.Object().ActiveSelf())
            Scan(child, aVisit);
    }
}

void ScanByName(std::string_view aTransformName, EntityVisit aVisit)
{
    Platform::World* world = Platform::World::CurrentOrNull();
    Platform::SceneObject* parent = world != nullptr ? world->Find(aTransformName) : nullptr;
    if (parent == nullptr)
    {
        A::Assert(true, "Can't find `" + std::string(aTransformName) + "` object on scene.", "[KorEngine]",
                  nullptr, true);
        return;
    }
    Scan(parent->GetTransform(), aVisit);
}
} // namespace

void KorEngine::AddEntity(KorEntity& aEntity)
{
    State& engine = Engine();
    // Families find the entity's nodes by its index, so it has one before they see it.
    if (aEntity._listingCount == 0)
    {
        if (engine.freeIndices.empty())
            aEntity._registrationIndex = engine.nextIndex++;
        else
        {
            aEntity._registrationIndex = engine.freeIndices.back();
            engine.freeIndices.pop_back();
        }
    }
    ForEachFamily([&aEntity](IFamily<>& aFamily) { aFamily.EntityAdded(aEntity); });
    if (aEntity._listingCount++ == 0)
        aEntity._firstListing = engine.entities.size();
    engine.entities.push_back(&aEntity);
    aEntity.OnAddedToEngine();
}

void KorEngine::RemoveEntity(KorEntity& aEntity)
{
    ForEachFamily([&aEntity](IFamily<>& aFamily) { aFamily.EntityRemoved(aEntity); });
    if (aEntity._listingCount > 0)
    {
        State& engine = Engine();
        const std::size_t at = aEntity._firstListing;
        engine.entities[at] = nullptr;
        ++engine.holes;
        aEntity._firstListing = KorEntity::kNotListed;
        if (--aEntity._listingCount > 0)
            for (std::size_t i = at + 1; i < engine.entities.size(); ++i)
                if (engine.entities[i] == &aEntity)
                {
                    aEntity._firstListing = i;
                    break;
                }
        // The families have let go of its nodes: the index is free again.
        if (aEntity._listingCount == 0)
        {
            engine.freeIndices.push_back(aEntity._registrationIndex);
            aEntity._registrationIndex = static_cast<std::uint32_t>(KorEntity::NotRegistered);
        }
        CompactListings();
    }
    aEntity.OnRemovedFromEngine();
}

void KorEngine::AddEntity(Platform::SceneObject& aSceneObject, bool aIncludeChildren)
{
    AddEntity(aSceneObject.GetTransform(), aIncludeChildren);
}

void KorEngine::AddEntity(Platform::Transform& aTransform, bool aIncludeChildren)
{
    if (auto* entity = aTransform.Object().GetComponent<KorEntity>())
        AddEntity(*entity);
    if (!aIncludeChildren)
        return;
    for (std::size_t i = 0; i < aTransform.ChildCount(); ++i)
        AddEntity(aTransform.GetChild(i), true);
}

void KorEngine::AddEntitiesFromHierarchy(std::string_view aTransformName)
{
    ScanByName(aTransformName, [](KorEntity& aEntity) { AddEntity(aEntity); });
}

void KorEngine::AddEntitiesFromHierarchy(Platform::Transform& aParent)
{
    Scan(aParent, [](KorEntity& aEntity) { AddEntity(aEntity); });
}

void KorEngine::RemoveEntitiesFromHierarchy(std::string_view aTransformName)
{
    ScanByName(aTransformName, [](KorEntity& aEntity) { RemoveEntity(aEntity); });
}

void KorEngine::RemoveEntitiesFromHierarchy(Platform::Transform& aParent)
{
    Scan(aParent, [](KorEntity& aEntity) { RemoveEntity(aEntity); });
}

void KorEngine::CompactListings()
{
    State& engine = Engine();
    if (engine.walking > 0)
        return;
    // Holes at the end go at once: nothing after them moves.
    for (; !engine.entities.empty() && engine.entities.back() == nullptr; --engine.holes)
        engine.entities.pop_back();
    if (engine.holes < 32 || engine.holes * 2 < engine.entities.size())
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < engine.entities.size(); ++i)
    {
        KorEntity* entity = engine.entities[i];
        if (entity == nullptr)
            continue;
        if (entity->_firstListing == i)
            entity->_firstListing = kept;
        engine.entities[kept++] = entity;
    }
    engine.entities.resize(kept);
    engine.holes = 0;
}

std::size_t KorEngine::EntityCount()
{
    const State& engine = Engine();
    return engine.entities.size() - engine.holes;
}

std::size_t KorEngine::FamilyCount()
{
    const auto& families = Engine().families;
    return static_cast<std::size_t>(std::count_if(families.begin(), families.end(),
                                                  [](const FamilyEntry& aEntry)
                                                  { return aEntry.family != nullptr; }));
}

std::size_t KorEngine::NodeCount()
{
    std::size_t count = 0;
    for (const FamilyEntry& entry : Engine().families)
        if (entry.family != nullptr)
            count += entry.family->NodeCount();
    return count;
}

void KorEngine::OnComponentAdded(KorEntity& aEntity, const Platform::TypeInfo& aComponentType)
{
    ForEachFamily([&](IFamily<>& aFamily) { aFamily.ComponentAdded(aEntity, aComponentType); });
}

void KorEngine::OnComponentRemoved(KorEntity& aEntity, const Platform::TypeInfo& aComponentType)
{
    ForEachFamily([&](IFamily<>& aFamily) { aFamily.ComponentRemoved(aEntity, aComponentType); });
}

KorBaseScenario& KorEngine::Scenario()
{
    return *Engine().scenario;
}

void KorEngine::RunPass(void (KorBaseScenario::*aPass)())
{
    // A system may replace the root during the pass: the running root lives to its end.
    const std::shared_ptr<KorBaseScenario> root = Engine().scenario;
    ((*root).*aPass)();
}

void KorEngine::SetScenario(std::shared_ptr<KorBaseScenario> aScenario)
{
    if (aScenario != nullptr)
        Engine().scenario = std::move(aScenario);
}

void KorEngine::ResetForTests()
{
    State& engine = Engine();
    for (KorEntity* entity : engine.entities)
        if (entity != nullptr)
        {
            entity->_listingCount = 0;
            entity->_firstListing = KorEntity::kNotListed;
            entity->_isAddedToEngine = false;
            entity->_registrationIndex = static_cast<std::uint32_t>(KorEntity::NotRegistered);
        }
    engine.entities.clear();
    engine.holes = 0;
    engine.freeIndices.clear();
    engine.nextIndex = 0;
    engine.families.clear();
    engine.dropped.clear();
    engine.scenario = std::make_shared<KorScenario>("Systems");
}

IFamily<>* KorEngine::FindFamily(std::type_index aNodeType)
{
    for (const FamilyEntry& entry : Engine().families)
        if (entry.nodeType == aNodeType && entry.family != nullptr)
            return entry.family.get();
    return nullptr;
}

void KorEngine::AddFamily(std::type_index aNodeType, const std::shared_ptr<IFamily<>>& aFamily)
{
    State& engine = Engine();
    engine.families.push_back(FamilyEntry{aNodeType, aFamily});
    // EntityAdded rather than a bare match: an entity listed twice must still get one node.
    ListingWalk walk;
    for (std::size_t i = 0; i < engine.entities.size(); ++i)
        if (KorEntity* entity = engine.entities[i])
            aFamily->EntityAdded(*entity);
}

void KorEngine::DropFamily(std::type_index aNodeType)
{
    State& engine = Engine();
    for (FamilyEntry& entry : engine.families)
        if (entry.nodeType == aNodeType && entry.family != nullptr)
        {
            if (engine.walkingFamilies > 0)
                engine.dropped.push_back(std::move(entry.family));
            entry.family = nullptr;
        }
    if (engine.walkingFamilies == 0)
        std::erase_if(engine.families, [](const FamilyEntry& aEntry) { return aEntry.family == nullptr; });
}
} // namespace Korvane
