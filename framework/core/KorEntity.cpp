/*
 * Gives a scene object its entity: typed component lookup, adding and removing components, and a
 * cached transform. While the entity is listed in KorEngine, component changes made through Add
 * and Remove go to the engine's families first and then to the entity's own event subscribers.
 * Destruction takes the entity out of the engine, whichever of OnDestroy or the destructor comes
 * first.
 */
#include "framework/core/KorEntity.h"

#include "framework/core/KorEngine.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

PLATFORM_DEFINE_TYPE(Korvane::KorEntity, "KorEntity")

namespace Korvane
{
namespace
{
// Every registration goes: a destroyed entity must not stay behind in the engine.
void Unregister(KorEntity& aEntity)
{
    // RemoveEntity drops one listing per call, so an entity registered twice takes two rounds.
    while (KorEngine::ListingCount(aEntity) > 0)
        KorEngine::RemoveEntity(aEntity);
}
} // namespace

KorEntity::~KorEntity()
{
    // Reached without OnDestroy when the object was never active (it never woke up).
    Unregister(*this);
}

void KorEntity::OnDestroy()
{
    Unregister(*this);
}

void KorEntity::Init()
{
    // The transform is looked up once; further calls change nothing, so each accessor can go
    // through Init.
    if (_isInit)
        return;
    _cachedTransform = &Object().GetTransform();
    _isInit = true;
}

Platform::Transform& KorEntity::Transform()
{
    Init();
    return *_cachedTransform;
}

Platform::Vector3 KorEntity::Position()
{
    return Transform().Position();
}

void KorEntity::SetPosition(const Platform::Vector3& aPosition)
{
    Transform().SetPosition(aPosition);
}

Platform::Quaternion KorEntity::Rotation()
{
    return Transform().Rotation();
}

void KorEntity::SetRotation(const Platform::Quaternion& aRotation)
{
    Transform().SetRotation(aRotation);
}

Platform::Component* KorEntity::Get(const Platform::TypeInfo& aType) const
{
    // The first match in component order wins, and a subclass of aType counts; slots awaiting
    // destruction are passed over.
    for (const Platform::ComponentSlot& slot : Object().Components())
        if (!slot.destroyRequested && slot.type->IsA(aType))
            return slot.get();
    return nullptr;
}

// Fills aFound[i] for aTypes[i] in one walk over the components. On false, the unmatched entries
// are null and the others stay filled. A count of 0 gives true.
bool KorEntity::GetAll(const Platform::TypeInfo* const* aTypes, Platform::Component** aFound,
                       std::size_t aCount) const
{
    const Platform::TypeInfo* const entityType = &StaticType();
    // Counts the slots still empty. For KorEntity plus two other types it starts at 2, because the
    // entity fills its own slot without a search.
    std::size_t missing = 0;
    for (std::size_t i = 0; i < aCount; ++i)
    {
        const bool self = aTypes[i] == entityType;
        aFound[i] = self ? const_cast<KorEntity*>(this) : nullptr;
        missing += self ? 0 : 1;
    }
    // The object's list has each component's type: matching never reads the components.
    for (const Platform::ComponentSlot& slot : Object().Components())
    {
        if (missing == 0)
            return true;
        if (slot.destroyRequested)
            continue;
        // One component may fill several slots (a subclass of two slot types), as Get would.
        for (std::size_t i = 0; i < aCount; ++i)
            if (aFound[i] == nullptr && slot.type->IsA(*aTypes[i]))
            {
                aFound[i] = slot.get();
                --missing;
            }
    }
    // Needed when the last component filled the last slot, since the check in the loop runs only
    // before the next one.
    return missing == 0;
}

bool KorEntity::IsLeaving(const Platform::Component& aComponent) const
{
    for (const Platform::ComponentSlot& slot : Object().Components())
        if (slot.get() == &aComponent)
            return slot.destroyRequested;
    // A component no longer in the object's list counts as leaving too.
    return true;
}

Platform::Component* KorEntity::Add(const Platform::TypeInfo& aType)
{
    Platform::Component* component = Object().AddComponent(aType);
    if (component == nullptr)
        return nullptr;
    // The engine hears first, so that handlers already find the entity's new nodes.
    if (_listingCount > 0)
        KorEngine::OnComponentAdded(*this, aType);
    EventComponentAdded.Raise(*this, aType);
    return component;
}

Platform::Component* KorEntity::Remove(Platform::Component* aComponent)
{
    // Null or another object's component is handed back untouched, with no notification.
    if (aComponent == nullptr || &aComponent->Object() != &Object())
        return aComponent;
    // Requested before the engine is told, because Get and GetAll skip slots marked for
    // destruction when a replacement is sought.
    DestroyComponent(*aComponent);
    const Platform::TypeInfo& type = aComponent->GetType();
    if (_listingCount > 0)
        KorEngine::OnComponentRemoved(*this, type);
    EventComponentRemoved.Raise(*this, type);
    return aComponent;
}

void KorEntity::OnAddedToEngine()
{
    // Set before the event, so handlers already see the new state.
    _isAddedToEngine = true;
    EventAddedToEngine.Raise(*this);
}

void KorEntity::OnRemovedFromEngine()
{
    _isAddedToEngine = false;
    EventRemovedFromEngine.Raise(*this);
}

void KorEntity::DestroyComponent(Platform::Component& aComponent)
{
    Platform::SceneObject& object = aComponent.Object();
    // An object that is not live is not asked for its scene; the current world, if any, serves
    // instead.
    Platform::World* world =
        object.IsLive() ? &object.GetScene()->GetWorld() : Platform::World::CurrentOrNull();
    if (world == nullptr)
    {
        Platform::EngineLog::Error("Can't destroy component `" + aComponent.GetType().name + "` of `" +
                                   object.Name() + "`: there is no world.");
        return;
    }
    world->Destroy(aComponent);
}
} // namespace Korvane
