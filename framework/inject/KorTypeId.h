#pragma once

#include "framework/inject/InjectAttribute.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Korvane
{
/// What the container knows of a type: a readable name, how to make and destroy an instance,
/// and its injectable members. There is one per type; KorTypeOf<T>() returns it, so two ids are
/// the same type exactly when the pointers are equal.
struct KorTypeInfo
{
    /// The qualified name as written in the code ("Verdalune::LevelManager"), the same with
    /// every compiler we build with.
    std::string name;
    /// Null when the type has no parameterless constructor or is abstract.
    void* (*create)() = nullptr;
    void (*destroy)(void* aObject) = nullptr;
    void (*collectInjections)(std::vector<KorInjectMember>& aFields,
                              std::vector<KorInjectMember>& aProperties) = nullptr;
};

namespace Detail
{
/// Cuts the type out of the signature of TypeSignature<T>: GCC writes "[with T = X; ...]",
/// Clang "[T = X]".
std::string TypeNameFromSignature(std::string_view aSignature);

template <class T>
std::string_view TypeSignature()
{
    return __PRETTY_FUNCTION__;
}

template <class T>
void CollectInjections(std::vector<KorInjectMember>& aFields, std::vector<KorInjectMember>& aProperties)
{
    KorInjectTable<T> table;
    table.Collect();
    aFields = table.Fields();
    aProperties = table.Properties();
}
} // namespace Detail

template <class T>
KorTypeId KorTypeOf()
{
    static_assert(std::is_same_v<T, std::remove_cv_t<T>> && !std::is_reference_v<T>,
                  "Ask for the plain type: a const or reference type is no separate service");
    static const KorTypeInfo info = []
    {
        KorTypeInfo made;
        made.name = Detail::TypeNameFromSignature(Detail::TypeSignature<T>());
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        {
            made.create = []() -> void* { return new T(); };
            made.destroy = [](void* aObject) { delete static_cast<T*>(aObject); };
        }
        made.collectInjections = &Detail::CollectInjections<T>;
        return made;
    }();
    return &info;
}
} // namespace Korvane
