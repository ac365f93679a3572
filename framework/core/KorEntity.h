#pragma once

#include "framework/core/KorEvent.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Korvane
{
class KorEntity;

using ComponentChangeDelegate = KorEvent<KorEntity&, const Platform::TypeInfo&>;
using EntityDelegate = KorEvent<KorEntity&>;

/// Marks its scene object as an entity of KorEngine; the object's other components are the
/// entity's components. Adding and removing components through the entity tells the engine, so
/// node lists follow at once.
class KorEntity : public Platform::Component
{
    PLATFORM_COMPONENT(KorEntity, Platform::Component)

public:
    ComponentChangeDelegate EventComponentAdded;
    ComponentChangeDelegate EventComponentRemoved;
    EntityDelegate EventAddedToEngine;
    EntityDelegate EventRemovedFromEngine;

    KorEntity() = default;
    ~KorEntity() override;

    static constexpr std::size_t NotRegistered = std::numeric_limits<std::uint32_t>::max();

    bool IsAddedToEngine() const { return _isAddedToEngine; }
    /// A small number that is this entity's alone while it is registered (NotRegistered
    /// otherwise), reused by later registrations once it leaves; families index tables by it.
    std::size_t RegistrationIndex() const { return _registrationIndex; }

    Platform::Transform& Transform();
    Platform::Vector3 Position();
    void SetPosition(const Platform::Vector3& aPosition);
    Platform::Quaternion Rotation();
    void SetRotation(const Platform::Quaternion& aRotation);

    /// Components whose destruction was already requested do not count: they are on their way
    /// out, and a node must never be built on one.
    bool Has(const Platform::TypeInfo& aType) const { return Get(aType) != nullptr; }
    template <class T>
    bool Has() const
    {
        return Has(T::StaticType());
    }
    /// The first component of aType (or derived from it), or null.
    Platform::Component* Get(const Platform::TypeInfo& aType) const;
    template <class T>
    T* Get() const
    {
        return static_cast<T*>(Get(T::StaticType()));
    }

    /// One walk over the components for many lookups: aFound[i] becomes what Get(*aTypes[i])
    /// returns, this entity itself for KorEntity. False as soon as it is clear one is missing.
    bool GetAll(const Platform::TypeInfo* const* aTypes, Platform::Component** aFound,
                std::size_t aCount) const;

    /// aComponent's destruction was requested, or it is not on this entity's object (any more).
    bool IsLeaving(const Platform::Component& aComponent) const;

    /// Attaches a new T and raises EventComponentAdded; null (and no event) when T can't be made.
    template <class T>
    T* Add()
    {
        return static_cast<T*>(Add(T::StaticType()));
    }
    Platform::Component* Add(const Platform::TypeInfo& aType);
    /// Destroys aComponent through DestroyComponent and raises EventComponentRemoved with its
    /// run-time type. Null, or a component of another object, is ignored and returned as is.
    Platform::Component* Remove(Platform::Component* aComponent);
    template <class T>
    T* Remove()
    {
        return static_cast<T*>(Remove(Get<T>()));
    }

    /// Called by KorEngine when it registers or unregisters this entity.
    void OnAddedToEngine();
    void OnRemovedFromEngine();

    /// Unregisters an entity that is destroyed while still registered, so the engine never keeps
    /// a dangling entity (a level unload skips inactive objects, for one).
    void OnDestroy() override;

protected:
    /// The default asks the world to destroy the component at the end of the frame.
    virtual void DestroyComponent(Platform::Component& aComponent);

private:
    friend class KorEngine;
    static constexpr std::size_t kNotListed = std::numeric_limits<std::size_t>::max();

    void Init();

    Platform::Transform* _cachedTransform = nullptr;
    bool _isInit = false;
    bool _isAddedToEngine = false;
    // Kept by KorEngine: how often this entity is in its registration list, and where its
    // earliest listing is, so that unregistering needs no search.
    std::size_t _listingCount = 0;
    std::size_t _firstListing = kNotListed;
    std::uint32_t _registrationIndex = static_cast<std::uint32_t>(NotRegistered);
};
} // namespace Korvane
