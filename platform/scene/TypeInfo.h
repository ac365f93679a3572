#pragma once
// Run-time type descriptors of components, data assets and plain field structs.
//
// Every reflected class names its base, has a factory and lists its fields once; the asset
// reader loads fields from files through the table, and instantiation copies a template by it.
// "Is a T or derived from T" is a pointer walk up the base chain.
//
// Declaring a type:
//   class Coin : public Platform::Component {
//       PLATFORM_COMPONENT(Coin, Platform::Component)
//   public:
//       float speed = 1;
//   };
// and in Coin.cpp:
//   PLATFORM_DEFINE_TYPE(Verdalune::Coin, "Coin", PLATFORM_FIELD(speed).Range(0, 50))
//
// A number field (int, float, each component of a vector, each element of an array of these) may
// declare its bounds: Range(min, max), Min(min), Max(max), Above(min) for "more than"; files
// outside them are refused, or clamped with a warning after Clamped(). Every count or size that
// allocates has an upper bound.

#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform
{
class Component;
class DataAsset;
class SceneObject;
struct TypeInfo;

enum class TypeKind
{
    Component,
    DataAsset,
    Struct
};

enum class FieldKind
{
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Curve,
    Enum,
    ObjectRef,    // Ref<SceneObject>
    ComponentRef, // Ref<T> with T a component type
    AssetRef,     // const T* with T a data-asset type
    Struct,       // a plain struct with its own descriptor
    Array         // std::vector of any of the above
};

const char* ToString(FieldKind aKind);

/// Member names and values of an enumeration, for files and for the key-value store.
struct EnumInfo
{
    std::string name;
    std::vector<std::pair<std::string, int>> members;

    /// The member's name, or null for a value that is not a member.
    const char* NameOf(int aValue) const;
    std::optional<int> ValueOf(std::string_view aName) const;
};

/// Specialise with PLATFORM_ENUM for every enumeration used in a field.
template <class E>
struct EnumTraits;

/// The values a number field accepts from files.
struct FieldRange
{
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false; // Above(min): the minimum itself is refused
    // Out-of-range values become the nearest bound, with a warning (a value not above an Above
    // bound is still refused: there is no nearest valid value).
    bool clamp = false;

    bool Contains(double aValue) const
    {
        return (minExclusive ? aValue > min : aValue >= min) && aValue <= max;
    }
    /// "from 0 to 100", "at least 1", "more than 0", "at most 8".
    std::string Describe() const;
    /// A bound as files write it: "100000", "0.5".
    static std::string Format(double aValue);
};

/// One field of a reflected type. Storage pointers are the address of the value itself; an owner
/// pointer is a Component*, a DataAsset* or a struct's own address, by the owner's TypeKind.
struct FieldInfo
{
    std::string name;
    FieldKind kind = FieldKind::Int;
    const TypeInfo* type = nullptr;           // ComponentRef, AssetRef and Struct: the referred type
    const EnumInfo* enumInfo = nullptr;       // Enum
    std::shared_ptr<const FieldInfo> element; // Array: the element's description (its name is empty)

    std::function<void*(void* aOwner)> address;
    /// Deep copy of the value between two storages of this field (references copy the pointer).
    std::function<void(void* aDst, const void* aSrc)> copy;

    // Enum storage as int.
    std::function<int(const void* aStorage)> getEnum;
    std::function<void(void* aStorage, int aValue)> setEnum;

    // ObjectRef, ComponentRef and AssetRef storage; the setters return false when the object is
    // not of the field's type (the field is then left null).
    std::function<SceneObject*(const void* aStorage)> getObject;
    std::function<void(void* aStorage, SceneObject* aValue)> setObject;
    std::function<Component*(const void* aStorage)> getComponent;
    std::function<bool(void* aStorage, Component* aValue)> setComponent;
    std::function<const DataAsset*(const void* aStorage)> getAsset;
    std::function<bool(void* aStorage, const DataAsset* aValue)> setAsset;

    // Array storage.
    std::function<std::size_t(const void* aStorage)> size;
    std::function<void(void* aStorage, std::size_t aCount)> resize;
    std::function<void*(void* aStorage, std::size_t aIndex)> at;

    /// Number fields and arrays of numbers: the bounds of the value (of each element).
    FieldRange range;

    void* Address(void* aOwner) const { return address(aOwner); }

    // Bounds, chained onto PLATFORM_FIELD in a field table.
    FieldInfo Range(double aMin, double aMax) &&;
    FieldInfo Min(double aMin) &&;
    FieldInfo Max(double aMax) &&;
    FieldInfo Above(double aMin) &&;
    FieldInfo Clamped() &&;
};

struct TypeInfo
{
    std::string name;
    const TypeInfo* base = nullptr;
    TypeKind kind = TypeKind::Struct;
    /// Own fields, in declaration order (the base's fields are in the base's descriptor).
    std::vector<FieldInfo> fields;
    /// Null for abstract types.
    std::function<Component*()> createComponent;
    /// A component type that overrides Start, Update, LateUpdate or FixedUpdate: the world calls
    /// only those every frame, so data-only components (renderers, grass blades) cost nothing.
    bool runsPerFrame = false;
    std::function<DataAsset*()> createAsset;

    /// This type or one derived from it; inline, as entity lookups ask it for every component.
    bool IsA(const TypeInfo& aOther) const
    {
        for (const TypeInfo* t = this; t != nullptr; t = t->base)
            if (t == &aOther)
                return true;
        return false;
    }
    /// Visits the fields of the base chain first, then the own ones.
    void ForEachField(const std::function<void(const FieldInfo&)>& aVisit) const;
    const FieldInfo* FindField(std::string_view aName) const;

    template <class T>
    static TypeInfo Make(std::string aName, std::vector<FieldInfo> aFields);
};

/// Types by name, for the asset reader. Filled by the registrars of PLATFORM_DEFINE_TYPE.
class TypeRegistry
{
public:
    static void Register(const TypeInfo& aType);
    static const TypeInfo* Find(std::string_view aName);
    static std::vector<const TypeInfo*> All();
};

struct TypeRegistrar
{
    explicit TypeRegistrar(const TypeInfo& aType) { TypeRegistry::Register(aType); }
};

namespace Detail
{
const TypeInfo& TypeOf(const Component& aComponent);
const TypeInfo& TypeOf(const DataAsset& aAsset);

template <class T>
inline constexpr bool IsVector = false;
template <class E, class A>
inline constexpr bool IsVector<std::vector<E, A>> = true;

template <class T>
inline constexpr bool IsRef = false;
template <class T>
inline constexpr bool IsRef<Ref<T>> = true;

// The pointed-at type of a reference field: T for T* and Ref<T>, void for anything else.
template <class M>
struct Referred
{
    using type = void;
};
template <class T>
struct Referred<T*>
{
    using type = T;
};
template <class T>
struct Referred<Ref<T>>
{
    using type = T;
};

template <class T, class = void>
struct HasStaticType : std::false_type
{
};
template <class T>
struct HasStaticType<T, std::void_t<decltype(T::StaticType())>> : std::true_type
{
};

// Fills kind and the kind-specific accessors of a field whose value type is M.
template <class M>
void Describe(FieldInfo& aField)
{
    aField.copy = [](void* aDst, const void* aSrc) { *static_cast<M*>(aDst) = *static_cast<const M*>(aSrc); };
    if constexpr (std::is_same_v<M, bool>)
        aField.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int>)
        aField.kind = FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>)
        aField.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>)
        aField.kind = FieldKind::String;
    else if constexpr (std::is_same_v<M, Vector2>)
        aField.kind = FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vector3>)
        aField.kind = FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, Vector4>)
        aField.kind = FieldKind::Vec4;
    else if constexpr (std::is_same_v<M, Quaternion>)
        aField.kind = FieldKind::Quat;
    else if constexpr (std::is_same_v<M, Color>)
        aField.kind = FieldKind::Color;
    else if constexpr (std::is_same_v<M, Curve>)
        aField.kind = FieldKind::Curve;
    else if constexpr (std::is_enum_v<M>)
    {
        aField.kind = FieldKind::Enum;
        aField.enumInfo = &EnumTraits<M>::Info();
        aField.getEnum = [](const void* aStorage)
        { return static_cast<int>(*static_cast<const M*>(aStorage)); };
        aField.setEnum = [](void* aStorage, int aValue)
        { *static_cast<M*>(aStorage) = static_cast<M>(aValue); };
    }
    else if constexpr (std::is_pointer_v<M> &&
                       std::disjunction_v<std::is_same<std::remove_pointer_t<M>, SceneObject>,
                                          std::is_base_of<Component, std::remove_pointer_t<M>>>)
        static_assert(sizeof(M) == 0, "A reference field is a Platform::Ref<T>, so that it reads as none "
                                      "once its target is destroyed");
    else if constexpr (std::is_same_v<typename Referred<M>::type, SceneObject>)
    {
        aField.kind = FieldKind::ObjectRef;
        aField.getObject = [](const void* aStorage) -> SceneObject*
        { return *static_cast<const M*>(aStorage); };
        aField.setObject = [](void* aStorage, SceneObject* aValue) { *static_cast<M*>(aStorage) = aValue; };
    }
    else if constexpr (std::is_base_of_v<Component, typename Referred<M>::type>)
    {
        using T = typename Referred<M>::type;
        aField.kind = FieldKind::ComponentRef;
        aField.type = &T::StaticType();
        aField.getComponent = [](const void* aStorage) -> Component*
        { return *static_cast<const M*>(aStorage); };
        aField.setComponent = [](void* aStorage, Component* aValue)
        {
            T* typed =
                aValue != nullptr && TypeOf(*aValue).IsA(T::StaticType()) ? static_cast<T*>(aValue) : nullptr;
            *static_cast<M*>(aStorage) = typed;
            return typed != nullptr || aValue == nullptr;
        };
    }
    else if constexpr (std::is_pointer_v<M> &&
                       std::is_base_of_v<DataAsset, std::remove_const_t<std::remove_pointer_t<M>>>)
    {
        using T = std::remove_const_t<std::remove_pointer_t<M>>;
        aField.kind = FieldKind::AssetRef;
        aField.type = &T::StaticType();
        aField.getAsset = [](const void* aStorage) -> const DataAsset*
        { return *static_cast<const M*>(aStorage); };
        aField.setAsset = [](void* aStorage, const DataAsset* aValue)
        {
            const T* typed = aValue != nullptr && TypeOf(*aValue).IsA(T::StaticType())
                                 ? static_cast<const T*>(aValue)
                                 : nullptr;
            *static_cast<M*>(aStorage) = typed;
            return typed != nullptr || aValue == nullptr;
        };
    }
    else if constexpr (IsVector<M>)
    {
        using E = typename M::value_type;
        aField.kind = FieldKind::Array;
        auto element = std::make_shared<FieldInfo>();
        element->address = [](void* aStorage) { return aStorage; };
        Describe<E>(*element);
        aField.element = std::move(element);
        aField.size = [](const void* aStorage) { return static_cast<const M*>(aStorage)->size(); };
        aField.resize = [](void* aStorage, std::size_t aCount) { static_cast<M*>(aStorage)->resize(aCount); };
        aField.at = [](void* aStorage, std::size_t aIndex) -> void*
        { return &(*static_cast<M*>(aStorage))[aIndex]; };
    }
    else if constexpr (HasStaticType<M>::value)
    {
        aField.kind = FieldKind::Struct;
        aField.type = &M::StaticType();
    }
    else
        static_assert(sizeof(M) == 0, "This field type cannot be reflected");
}

template <class C>
C* OwnerAs(void* aOwner)
{
    if constexpr (std::is_base_of_v<Component, C>)
        return static_cast<C*>(static_cast<Component*>(aOwner));
    else if constexpr (std::is_base_of_v<DataAsset, C>)
        return static_cast<C*>(static_cast<DataAsset*>(aOwner));
    else
        return static_cast<C*>(aOwner);
}
} // namespace Detail

/// Describes the field aMember of class C under aName.
template <class C, class M>
FieldInfo MakeField(std::string aName, M C::*aMember)
{
    FieldInfo field;
    field.name = std::move(aName);
    field.address = [aMember](void* aOwner) -> void* { return &(Detail::OwnerAs<C>(aOwner)->*aMember); };
    Detail::Describe<M>(field);
    return field;
}

template <class T>
TypeInfo TypeInfo::Make(std::string aName, std::vector<FieldInfo> aFields)
{
    TypeInfo info;
    info.name = std::move(aName);
    info.fields = std::move(aFields);
    if constexpr (std::is_base_of_v<Component, T>)
    {
        info.kind = TypeKind::Component;
        if constexpr (!std::is_same_v<T, Component>)
            info.base = &T::Super::StaticType();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createComponent = [] { return static_cast<Component*>(new T()); };
        // &T::Update names the class that declares the hook nearest to T: Component's own
        // means no class on the way overrides it. Component itself is the type of classes
        // without a descriptor of their own, whose hooks are unknown: they all run.
        using Hook = void (Component::*)();
        info.runsPerFrame = std::is_same_v<T, Component> || !std::is_same_v<decltype(&T::Start), Hook> ||
                            !std::is_same_v<decltype(&T::Update), Hook> ||
                            !std::is_same_v<decltype(&T::LateUpdate), Hook> ||
                            !std::is_same_v<decltype(&T::FixedUpdate), Hook>;
    }
    else if constexpr (std::is_base_of_v<DataAsset, T>)
    {
        info.kind = TypeKind::DataAsset;
        if constexpr (!std::is_same_v<T, DataAsset>)
            info.base = &T::Super::StaticType();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createAsset = [] { return static_cast<DataAsset*>(new T()); };
    }
    else
        info.kind = TypeKind::Struct;
    return info;
}
} // namespace Platform

/// Inside a component class body: declares its descriptor. Leaves the section public.
#define PLATFORM_COMPONENT(Class, Base)                                                                      \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static const ::Platform::TypeInfo& StaticType();                                                         \
    const ::Platform::TypeInfo& GetType() const override                                                     \
    {                                                                                                        \
        return StaticType();                                                                                 \
    }

/// Inside a data-asset class body.
#define PLATFORM_DATA_ASSET(Class, Base) PLATFORM_COMPONENT(Class, Base)

/// Inside a plain struct used as a field (no base, no virtuals).
#define PLATFORM_STRUCT(Class)                                                                               \
public:                                                                                                      \
    static const ::Platform::TypeInfo& StaticType();

/// A field of the class being defined, under its own name.
#define PLATFORM_FIELD(member) ::Platform::MakeField(#member, &Self::member)
/// A field under another name in files.
#define PLATFORM_FIELD_AS(name, member) ::Platform::MakeField(name, &Self::member)

#define PLATFORM_TYPE_CAT2(a, b) a##b
#define PLATFORM_TYPE_CAT(a, b) PLATFORM_TYPE_CAT2(a, b)

/// In the class's .cpp, at global scope: defines the descriptor and registers it by name.
#define PLATFORM_DEFINE_TYPE(Class, Name, ...)                                                               \
    const ::Platform::TypeInfo& Class::StaticType()                                                          \
    {                                                                                                        \
        using Self [[maybe_unused]] = Class;                                                                 \
        static const ::Platform::TypeInfo info = ::Platform::TypeInfo::Make<Class>(Name, {__VA_ARGS__});     \
        return info;                                                                                         \
    }                                                                                                        \
    static const ::Platform::TypeRegistrar PLATFORM_TYPE_CAT(_typeRegistrar, __LINE__){Class::StaticType()};

/// At global scope, in a header: the member names of an enumeration.
#define PLATFORM_ENUM(Enum, Name, ...)                                                                       \
    template <>                                                                                              \
    struct Platform::EnumTraits<Enum>                                                                        \
    {                                                                                                        \
        static const ::Platform::EnumInfo& Info()                                                            \
        {                                                                                                    \
            static const ::Platform::EnumInfo info{Name, {__VA_ARGS__}};                                     \
            return info;                                                                                     \
        }                                                                                                    \
    };
