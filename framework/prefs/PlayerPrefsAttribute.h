#pragma once
// Marking fields for the key-value store. A class lists its stored fields once, with their keys:
//
//   struct SaveBox {
//       bool enableSounds = true;
//       int coins = 0;
//       static void DeclarePlayerPrefs(Korvane::KorPlayerPrefsTable<SaveBox>& aTable)
//       {
//           aTable.Field("enableSounds", &SaveBox::enableSounds).Field("coins", &SaveBox::coins);
//       }
//   };
//
// Only the types KorPlayerPrefs can store may be listed (anything else does not compile). A
// derived class that declares no table of its own uses its base's; one that does starts it with
// `aTable.Base<TBase>()` to keep the inherited fields.

#include "framework/prefs/KorPlayerPrefs.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Korvane
{
/// What marks one stored field: its key in the store, used verbatim.
struct PlayerPrefsAttribute
{
    std::string key;
};

/// One stored field: its key and how to write and read it on an object of the table's class.
struct KorPlayerPrefsField
{
    PlayerPrefsAttribute attribute;
    std::function<void(const void* aObject, Platform::Prefs& aStore)> write;
    std::function<void(void* aObject, const Platform::Prefs& aStore)> read;
};

namespace Detail
{
template <class TOwner>
TOwner PlayerPrefsTableOwner(void (*)(KorPlayerPrefsTable<TOwner>&));

template <class T>
concept DeclaresPlayerPrefs = requires
{
    PlayerPrefsTableOwner(&T::DeclarePlayerPrefs);
};
} // namespace Detail

/// The stored fields of T, in declaration order.
template <class T>
class KorPlayerPrefsTable
{
public:
    template <class TOwner, class TField>
    KorPlayerPrefsTable& Field(std::string aKey, TField TOwner::*aMember)
    {
        static_assert(std::is_base_of_v<TOwner, T>, "The field must belong to the class or a base of it");
        static_assert(KorPlayerPrefs::IsStorable<TField>,
                      "The key-value store cannot keep fields of this type");
        PlayerPrefsAttribute attribute{std::move(aKey)};
        _fields.push_back({attribute,
                           [aMember, key = attribute.key](const void* aObject, Platform::Prefs& aStore)
                           { KorPlayerPrefs::Store(aStore, key, static_cast<const T*>(aObject)->*aMember); },
                           [aMember, key = attribute.key](void* aObject, const Platform::Prefs& aStore)
                           { KorPlayerPrefs::Load(aStore, key, static_cast<T*>(aObject)->*aMember); }});
        return *this;
    }

    /// Takes over the fields of a base class.
    template <class TBase>
    KorPlayerPrefsTable& Base()
    {
        static_assert(std::is_base_of_v<TBase, T> && !std::is_same_v<TBase, T>, "Base must be a base class");
        KorPlayerPrefsTable<TBase> base;
        base.Collect();
        for (const KorPlayerPrefsField& field : base.Fields())
            _fields.push_back({field.attribute,
                               [write = field.write](const void* aObject, Platform::Prefs& aStore)
                               { write(static_cast<const TBase*>(static_cast<const T*>(aObject)), aStore); },
                               [read = field.read](void* aObject, const Platform::Prefs& aStore)
                               { read(static_cast<TBase*>(static_cast<T*>(aObject)), aStore); }});
        return *this;
    }

    /// Fills the table from T's declaration (or its nearest base's when T declares none).
    void Collect()
    {
        static_assert(Detail::DeclaresPlayerPrefs<T>,
                      "The class declares no stored fields (DeclarePlayerPrefs)");
        using Owner = decltype(Detail::PlayerPrefsTableOwner(&T::DeclarePlayerPrefs));
        if constexpr (std::is_same_v<Owner, T>)
            T::DeclarePlayerPrefs(*this);
        else
            Base<Owner>();
    }

    const std::vector<KorPlayerPrefsField>& Fields() const { return _fields; }

private:
    std::vector<KorPlayerPrefsField> _fields;
};
} // namespace Korvane
