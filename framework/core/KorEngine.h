#pragma once

#include "framework/core/IFamily.h"
#include "framework/core/KorBaseScenario.h"
#include "framework/core/KorEntity.h"
#include "framework/core/KorFamily.h"
#include "framework/core/KorNodeList.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <typeindex>

namespace Platform
{
class SceneObject;
class Transform;
} // namespace Platform

namespace Korvane
{
/// The static entity engine: the registered entities, one family (and so one live node list)
/// per node type that was asked for, and the root scenario "Systems" that runs every system.
/// Main thread only.
class KorEngine
{
public:
    // Entities. Registering twice or removing an entity that was never registered is not guarded.

    /// Matches the entity against every family, lists it and tells it (OnAddedToEngine). From
    /// then on the entity reports its component changes to the engine itself.
    static void AddEntity(KorEntity& aEntity);
    /// Takes its nodes out of every family, unlists it once and tells it (OnRemovedFromEngine).
    static void RemoveEntity(KorEntity& aEntity);
    static void AddEntity(Platform::SceneObject& aSceneObject, bool aIncludeChildren);
    /// Registers the entity on aTransform's object, if any, and with aIncludeChildren the same
    /// for every child in order, active or not.
    static void AddEntity(Platform::Transform& aTransform, bool aIncludeChildren);

    /// Registers the entity of the active object named aTransformName and those below it, skipping
    /// inactive children with everything under them. Asserts when there is no such object.
    static void AddEntitiesFromHierarchy(std::string_view aTransformName);
    static void AddEntitiesFromHierarchy(Platform::Transform& aParent);
    /// The mirror of AddEntitiesFromHierarchy, unregistering.
    static void RemoveEntitiesFromHierarchy(std::string_view aTransformName);
    static void RemoveEntitiesFromHierarchy(Platform::Transform& aParent);

    /// Registrations currently listed (an entity registered twice counts twice).
    static std::size_t EntityCount();
    static std::size_t ListingCount(const KorEntity& aEntity) { return aEntity._listingCount; }

    // Node lists.

    /// The live node list of TNode, the same object for every caller until ReleaseNodes<TNode>.
    /// The first call builds the family from every registered entity; it throws
    /// KorFamilyException when TNode has two slots of one component type.
    template <class TNode>
    static std::shared_ptr<KorNodeList<TNode>> GetNodes();
    /// Drops the family of TNode (aNodes is not consulted). Whoever still holds the old list keeps
    /// it with its last contents; it no longer changes.
    template <class TNode>
    static void ReleaseNodes(const std::shared_ptr<KorNodeList<TNode>>& aNodes);
    static std::size_t FamilyCount();
    /// Nodes in every family's list.
    static std::size_t NodeCount();

    /// Called by a registered entity when a component comes or goes through it; tell every
    /// family. A direct call rather than a subscription, so registering allocates nothing.
    static void OnComponentAdded(KorEntity& aEntity, const Platform::TypeInfo& aComponentType);
    static void OnComponentRemoved(KorEntity& aEntity, const Platform::TypeInfo& aComponentType);

    // The root scenario, and the passes and system operations that forward to it.

    static KorBaseScenario& Scenario();
    /// Replaces the root scenario (null is ignored); the old one and its systems go away
    /// unless someone else holds them.
    static void SetScenario(std::shared_ptr<KorBaseScenario> aScenario);

    static void Initialize() { RunPass(&KorBaseScenario::Initialize); }
    static void Deinitialize() { RunPass(&KorBaseScenario::Deinitialize); }
    static void Execute() { RunPass(&KorBaseScenario::Execute); }
    static void ExecuteFixed() { RunPass(&KorBaseScenario::ExecuteFixed); }
    static void ExecuteLate() { RunPass(&KorBaseScenario::ExecuteLate); }
    static void Cleanup() { RunPass(&KorBaseScenario::Cleanup); }
    static void Disable() { RunPass(&KorBaseScenario::Disable); }
    static void Enable() { RunPass(&KorBaseScenario::Enable); }
    static void Reset() { RunPass(&KorBaseScenario::Reset); }

    template <class T>
    static T* Add(int aPriority)
    {
        return Scenario().Add<T>(aPriority);
    }
    static ISystem* Add(std::shared_ptr<ISystem> aSystem, int aPriority)
    {
        return Scenario().Add(std::move(aSystem), aPriority);
    }
    static std::shared_ptr<ISystem> Remove(ISystem* aSystem) { return Scenario().Remove(aSystem); }
    template <class T>
    static std::shared_ptr<T> Remove()
    {
        return Scenario().Remove<T>();
    }
    template <class T>
    static T* Get()
    {
        return Scenario().Get<T>();
    }

    /// Tests only: forgets every entity and family, and starts over
    /// with a new empty root scenario, so each test sees the engine as at program start.
    /// Facilities that keep a scenario in the root (KorDelayed, the task manager) notice the old
    /// one is gone and make a new one on next use.
    static void ResetForTests();

private:
    static void RunPass(void (KorBaseScenario::*aPass)());
    static IFamily<>* FindFamily(std::type_index aNodeType);
    /// Stores the family, then matches every listed entity against it in registration order.
    static void AddFamily(std::type_index aNodeType, const std::shared_ptr<IFamily<>>& aFamily);
    static void DropFamily(std::type_index aNodeType);
    static void CompactListings();
};

template <class TNode>
std::shared_ptr<KorNodeList<TNode>> KorEngine::GetNodes()
{
    if (IFamily<>* family = FindFamily(typeid(TNode)))
        return static_cast<IFamily<TNode>*>(family)->Nodes();
    auto family = std::make_shared<KorFamily<TNode>>();
    std::shared_ptr<KorNodeList<TNode>> nodes = family->Nodes();
    AddFamily(typeid(TNode), std::move(family));
    return nodes;
}

template <class TNode>
void KorEngine::ReleaseNodes(const std::shared_ptr<KorNodeList<TNode>>& /*aNodes*/)
{
    DropFamily(typeid(TNode));
}
} // namespace Korvane
