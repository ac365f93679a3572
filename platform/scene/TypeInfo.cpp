/*
 * Describes types and their fields at run time, and finds types by name. Each type has one static
 * TypeInfo with its own fields and a pointer to its base, so field queries walk the base chain.
 * The registry maps names to the addresses of those objects without owning them, so a registered
 * TypeInfo must stay alive as long as lookups are made. Range builders adjust a temporary
 * FieldInfo and hand it on, so calls can be chained.
 */
#include "platform/scene/TypeInfo.h"

#include "platform/log/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"

#include <cstdio>
#include <map>

namespace Platform
{
const char* ToString(FieldKind aKind)
{
    switch (aKind)
    {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "string";
    case FieldKind::Vec2:
        return "vector2";
    case FieldKind::Vec3:
        return "vector3";
    case FieldKind::Vec4:
        return "vector4";
    case FieldKind::Quat:
        return "quaternion";
    case FieldKind::Color:
        return "color";
    case FieldKind::Curve:
        return "curve";
    case FieldKind::Enum:
        return "enum";
    case FieldKind::ObjectRef:
        return "object reference";
    case FieldKind::ComponentRef:
        return "component reference";
    case FieldKind::AssetRef:
        return "asset reference";
    case FieldKind::Struct:
        return "struct";
    case FieldKind::Array:
        return "array";
    }
    return "unknown";
}

// If several members share a value, the first one listed gives the name. The pointer refers to the
// member's own string, so it holds only while this EnumInfo is alive and unchanged.
const char* EnumInfo::NameOf(int aValue) const
{
    for (const auto& [memberName, value] : members)
        if (value == aValue)
            return memberName.c_str();
    return nullptr;
}

std::optional<int> EnumInfo::ValueOf(std::string_view aName) const
{
    for (const auto& [memberName, value] : members)
        if (memberName == aName)
            return value;
    return std::nullopt;
}

std::string FieldRange::Format(double aValue)
{
    char text[32];
    // Nine significant digits drop trailing zeros, so 0.5 prints as "0.5"; even with a sign and an
    // exponent the text fits the buffer.
    std::snprintf(text, sizeof text, "%.9g", aValue);
    return text;
}

// An infinite bound counts as no bound. Above(0) followed by Max(5) reads "more than 0 and at most
// 5", Range(0, 1) reads "from 0 to 1", and Min(2) alone reads "at least 2".
std::string FieldRange::Describe() const
{
    const bool hasMin = min > -std::numeric_limits<double>::infinity();
    const bool hasMax = max < std::numeric_limits<double>::infinity();
    if (hasMin && hasMax)
        return (minExclusive ? "more than " + Format(min) + " and at most "
                             : "from " + Format(min) + " to ") +
               Format(max);
    if (hasMin)
        return (minExclusive ? "more than " : "at least ") + Format(min);
    return hasMax ? "at most " + Format(max) : "any number";
}

FieldInfo FieldInfo::Range(double aMin, double aMax) &&
{
    range.min = aMin;
    range.max = aMax;
    // Clears what an earlier Above in the same chain may have set; otherwise the new minimum would
    // itself be excluded.
    range.minExclusive = false;
    return std::move(*this);
}

FieldInfo FieldInfo::Min(double aMin) &&
{
    range.min = aMin;
    range.minExclusive = false;
    return std::move(*this);
}

FieldInfo FieldInfo::Max(double aMax) &&
{
    range.max = aMax;
    return std::move(*this);
}

FieldInfo FieldInfo::Above(double aMin) &&
{
    range.min = aMin;
    range.minExclusive = true;
    return std::move(*this);
}

// Only records the wish to clamp; no value is changed here.
FieldInfo FieldInfo::Clamped() &&
{
    range.clamp = true;
    return std::move(*this);
}

// Base fields come first, so the order runs from the root type down to this one.
void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& aVisit) const
{
    if (base != nullptr)
        base->ForEachField(aVisit);
    for (const FieldInfo& field : fields)
        aVisit(field);
}

// Searches the opposite way from ForEachField: this type first, then its bases, so a field here
// hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view aName) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        for (const FieldInfo& field : t->fields)
            if (field.name == aName)
                return &field;
    return nullptr;
}

namespace
{
// Built on first use, so types can register during static initialization in whatever order that
// happens. The transparent comparison lets Find look up a string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& Registry()
{
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}
} // namespace

void TypeRegistry::Register(const TypeInfo& aType)
{
    // emplace leaves an existing entry alone, so the first registration wins. Registering the same
    // TypeInfo again changes nothing and reports no error; only a different address under the same
    // name does.
    auto [it, inserted] = Registry().emplace(aType.name, &aType);
    if (!inserted && it->second != &aType)
        EngineLog::Error("Type name `" + aType.name + "` is registered twice; files will get the first one.");
}

const TypeInfo* TypeRegistry::Find(std::string_view aName)
{
    auto it = Registry().find(aName);
    return it == Registry().end() ? nullptr : it->second;
}

// The map is sorted, so types come out in name order, whatever order they registered in.
std::vector<const TypeInfo*> TypeRegistry::All()
{
    std::vector<const TypeInfo*> all;
    for (const auto& [typeName, type] : Registry())
        all.push_back(type);
    return all;
}

namespace Detail
{
const TypeInfo& TypeOf(const Component& aComponent)
{
    return aComponent.GetType();
}
const TypeInfo& TypeOf(const DataAsset& aAsset)
{
    return aAsset.GetType();
}
} // namespace Detail

const TypeInfo& Component::StaticType()
{
    // A function-local static gives the type one address for the whole run, which is what Register
    // compares.
    static const TypeInfo info = TypeInfo::Make<Component>("Component", {});
    return info;
}

const TypeInfo& DataAsset::StaticType()
{
    static const TypeInfo info = TypeInfo::Make<DataAsset>("DataAsset", {});
    return info;
}
} // namespace Platform
