#pragma once
// Marking members for injection. C++ has no attributes to read at run time, so a class lists
// its injectable members in a table, once:
//
//   class LobbyController {
//   public:
//       Game* game = nullptr;
//       void SetService(LocationService* aService);
//       static void DeclareInjections(Korvane::KorInjectTable<LobbyController>& aTable)
//       {
//           aTable.Field(&LobbyController::game).Property(&LobbyController::SetService);
//       }
//   };
//
// A field is a public pointer member S*, or std::shared_ptr<S> for a service made per
// resolution (which the object then owns); a property is a public setter taking S*. Each
// receives the service registered for S (under the key, when one is given). A derived class that declares
// no table of its own inherits its base's; one that does declares `aTable.Base<TBase>()` first.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Korvane
{
struct KorTypeInfo;
using KorTypeId = const KorTypeInfo*;
template <class T>
KorTypeId KorTypeOf();

/// What marks one member: the optional key of the registration it takes.
struct InjectAttribute
{
    std::string key;
};

/// One injectable member of a class: its mark, the service type it takes and how to set it.
struct KorInjectMember
{
    InjectAttribute attribute;
    KorTypeId serviceType = nullptr;
    /// Sets the member of aObject (a pointer to the class the table belongs to) to aService (a
    /// pointer to serviceType). One of the two is set: the second for an owning member.
    std::function<void(void* aObject, void* aService)> set;
    std::function<void(void* aObject, std::shared_ptr<void> aService)> setShared;
};

template <class T>
class KorInjectTable;

namespace Detail
{
template <class TOwner>
TOwner InjectTableOwner(void (*)(KorInjectTable<TOwner>&));

template <class T>
concept DeclaresInjections = requires
{
    InjectTableOwner(&T::DeclareInjections);
};
} // namespace Detail

/// The injectable members of T, fields and properties each in declaration order.
template <class T>
class KorInjectTable
{
public:
    template <class TOwner, class TService>
    KorInjectTable& Field(TService* TOwner::*aMember, std::string aKey = {})
    {
        static_assert(std::is_base_of_v<TOwner, T>, "The field must belong to the class or a base of it");
        _fields.push_back({{std::move(aKey)},
                           KorTypeOf<TService>(),
                           [aMember](void* aObject, void* aService)
                           { static_cast<T*>(aObject)->*aMember = static_cast<TService*>(aService); },
                           nullptr});
        return *this;
    }

    template <class TOwner, class TService>
    KorInjectTable& Field(std::shared_ptr<TService> TOwner::*aMember, std::string aKey = {})
    {
        static_assert(std::is_base_of_v<TOwner, T>, "The field must belong to the class or a base of it");
        KorInjectMember member{{std::move(aKey)}, KorTypeOf<TService>(), nullptr, nullptr};
        member.setShared = [aMember](void* aObject, std::shared_ptr<void> aService)
        { static_cast<T*>(aObject)->*aMember = std::static_pointer_cast<TService>(std::move(aService)); };
        _fields.push_back(std::move(member));
        return *this;
    }

    template <class TOwner, class TService>
    KorInjectTable& Property(void (TOwner::*aSetter)(TService*), std::string aKey = {})
    {
        static_assert(std::is_base_of_v<TOwner, T>, "The setter must belong to the class or a base of it");
        _properties.push_back({{std::move(aKey)},
                               KorTypeOf<TService>(),
                               [aSetter](void* aObject, void* aService)
                               { (static_cast<T*>(aObject)->*aSetter)(static_cast<TService*>(aService)); },
                               nullptr});
        return *this;
    }

    /// Takes over the members of a base class (its own table and what that inherits).
    template <class TBase>
    KorInjectTable& Base()
    {
        static_assert(std::is_base_of_v<TBase, T> && !std::is_same_v<TBase, T>, "Base must be a base class");
        KorInjectTable<TBase> base;
        base.Collect();
        Append<TBase>(_fields, base.Fields());
        Append<TBase>(_properties, base.Properties());
        return *this;
    }

    /// Fills the table from T's declaration (or its nearest base's when T declares none).
    void Collect()
    {
        if constexpr (Detail::DeclaresInjections<T>)
        {
            using Owner = decltype(Detail::InjectTableOwner(&T::DeclareInjections));
            if constexpr (std::is_same_v<Owner, T>)
                T::DeclareInjections(*this);
            else
                Base<Owner>();
        }
    }

    const std::vector<KorInjectMember>& Fields() const { return _fields; }
    const std::vector<KorInjectMember>& Properties() const { return _properties; }

private:
    template <class TBase>
    static void Append(std::vector<KorInjectMember>& aTo, const std::vector<KorInjectMember>& aFrom)
    {
        for (const KorInjectMember& member : aFrom)
        {
            KorInjectMember derived{member.attribute, member.serviceType, nullptr, nullptr};
            if (member.set)
                derived.set = [set = member.set](void* aObject, void* aService)
                { set(static_cast<TBase*>(static_cast<T*>(aObject)), aService); };
            else
                derived.setShared =
                    [set = member.setShared](void* aObject, const std::shared_ptr<void>& aService)
                { set(static_cast<TBase*>(static_cast<T*>(aObject)), aService); };
            aTo.push_back(std::move(derived));
        }
    }

    std::vector<KorInjectMember> _fields;
    std::vector<KorInjectMember> _properties;
};
} // namespace Korvane
