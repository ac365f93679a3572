/*
 * Stores shader values as four small lists, one per value type, and finds entries by an integer id
 * instead of comparing names. A process-wide table hands out the ids, and an entry read from an
 * asset has just a name until its first lookup resolves and caches the id. The setters, finders
 * and merge all go through the same linear search, so when a list holds two entries of one name
 * the first one wins.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

PLATFORM_DEFINE_TYPE(Platform::ColorProperty, "ColorProperty", PLATFORM_FIELD(name), PLATFORM_FIELD(value))
PLATFORM_DEFINE_TYPE(Platform::VectorProperty, "VectorProperty", PLATFORM_FIELD(name), PLATFORM_FIELD(value))
PLATFORM_DEFINE_TYPE(Platform::FloatProperty, "FloatProperty", PLATFORM_FIELD(name), PLATFORM_FIELD(value))
PLATFORM_DEFINE_TYPE(Platform::TextureProperty, "TextureProperty", PLATFORM_FIELD(name),
                     PLATFORM_FIELD(value))
PLATFORM_DEFINE_TYPE(Platform::MaterialPropertyBlock, "MaterialPropertyBlock", PLATFORM_FIELD(colors),
                     PLATFORM_FIELD(vectors), PLATFORM_FIELD(floats), PLATFORM_FIELD(textures))

namespace Platform
{
namespace
{
// An id is the index of its name in names, and ids maps the other way. Both grow together and
// nothing is removed, so an id stays valid once given.
struct Names
{
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names; // stable addresses for IdToName
};

Names& Table()
{
    static Names table;
    return table;
}

// Resolves the id on first use and caches it in the mutable field, which is why it works on const
// entries. A name changed after that is not noticed, because the cached id is no longer negative.
template <class Entry>
int IdOf(const Entry& aEntry)
{
    if (aEntry.id < 0)
        aEntry.id = MaterialPropertyBlock::PropertyToId(aEntry.name);
    return aEntry.id;
}

// Returns the list's size when nothing matches, so callers must compare the result with size()
// before indexing.
template <class Entry>
std::size_t IndexOf(const std::vector<Entry>& aEntries, int aId)
{
    for (std::size_t i = 0; i < aEntries.size(); ++i)
        if (IdOf(aEntries[i]) == aId)
            return i;
    return aEntries.size();
}

template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& aEntries, int aId)
{
    const std::size_t index = IndexOf(aEntries, aId);
    return index < aEntries.size() ? &aEntries[index] : nullptr;
}

// Overwrites the first match in place, which keeps the list's order and avoids duplicates. A new
// entry gets both name and id, so it can be written to an asset and needs no later lookup.
template <class Entry, class Value>
void SetEntry(std::vector<Entry>& aEntries, int aId, const Value& aValue)
{
    const std::size_t index = IndexOf(aEntries, aId);
    if (index < aEntries.size())
    {
        aEntries[index].value = aValue;
        return;
    }
    Entry entry;
    entry.name = MaterialPropertyBlock::IdToName(aId);
    entry.value = aValue;
    entry.id = aId;
    aEntries.push_back(std::move(entry));
}

template <class Entry>
void MergeEntries(std::vector<Entry>& aInto, const std::vector<Entry>& aFrom)
{
    for (const Entry& entry : aFrom)
        SetEntry(aInto, IdOf(entry), entry.value);
}
} // namespace

int MaterialPropertyBlock::PropertyToId(std::string_view aName)
{
    Names& table = Table();
    const std::string key(aName);
    auto found = table.ids.find(key);
    if (found != table.ids.end())
        return found->second;
    // The size before the push is the new name's index: with 11 names stored the next id is 11.
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(key, id);
    return id;
}

const std::string& MaterialPropertyBlock::IdToName(int aId)
{
    static const std::string empty;
    const Names& table = Table();
    return aId >= 0 && static_cast<std::size_t>(aId) < table.names.size()
               ? table.names[static_cast<std::size_t>(aId)]
               : empty;
}

void MaterialPropertyBlock::SetColor(int aId, const Color& aValue)
{
    SetEntry(colors, aId, aValue);
}

void MaterialPropertyBlock::SetVector(int aId, const Vector4& aValue)
{
    SetEntry(vectors, aId, aValue);
}

void MaterialPropertyBlock::SetFloat(int aId, float aValue)
{
    SetEntry(floats, aId, aValue);
}

void MaterialPropertyBlock::SetTexture(int aId, const Texture* aValue)
{
    // Null can't go through SetEntry, since a stored null would still count as an entry and keep
    // IsEmpty() false. The erase drops every entry with this id, duplicates included.
    if (aValue != nullptr)
    {
        SetEntry(textures, aId, aValue);
        return;
    }
    textures.erase(std::remove_if(textures.begin(), textures.end(),
                                  [aId](const TextureProperty& aEntry) { return IdOf(aEntry) == aId; }),
                   textures.end());
}

// The pointer leads into the colors vector, so it holds until that list is changed; adding a
// colour may move the storage. The vector and float finders work the same way.
const Color* MaterialPropertyBlock::FindColor(int aId) const
{
    const ColorProperty* entry = FindEntry(colors, aId);
    return entry != nullptr ? &entry->value : nullptr;
}

const Vector4* MaterialPropertyBlock::FindVector(int aId) const
{
    const VectorProperty* entry = FindEntry(vectors, aId);
    return entry != nullptr ? &entry->value : nullptr;
}

const float* MaterialPropertyBlock::FindFloat(int aId) const
{
    const FloatProperty* entry = FindEntry(floats, aId);
    return entry != nullptr ? &entry->value : nullptr;
}

// Returns the stored texture pointer itself, not the address of the entry's field. An entry whose
// texture is null therefore looks the same as a missing one.
const Texture* MaterialPropertyBlock::FindTexture(int aId) const
{
    const TextureProperty* entry = FindEntry(textures, aId);
    return entry != nullptr ? entry->value : nullptr;
}

Color MaterialPropertyBlock::GetColor(int aId, const Color& aFallback) const
{
    const Color* value = FindColor(aId);
    return value != nullptr ? *value : aFallback;
}

Vector4 MaterialPropertyBlock::GetVector(int aId, const Vector4& aFallback) const
{
    const Vector4* value = FindVector(aId);
    return value != nullptr ? *value : aFallback;
}

float MaterialPropertyBlock::GetFloat(int aId, float aFallback) const
{
    const float* value = FindFloat(aId);
    return value != nullptr ? *value : aFallback;
}

void MaterialPropertyBlock::Clear()
{
    colors.clear();
    vectors.clear();
    floats.clear();
    textures.clear();
}

// Values absent from aOther stay as they are. A texture entry holding null goes through SetEntry
// here, not SetTexture, so it is copied and removes nothing.
void MaterialPropertyBlock::Merge(const MaterialPropertyBlock& aOther)
{
    MergeEntries(colors, aOther.colors);
    MergeEntries(vectors, aOther.vectors);
    MergeEntries(floats, aOther.floats);
    MergeEntries(textures, aOther.textures);
}

// An empty block also gives true, as all_of holds for empty lists. A single float or texture, or a
// colour such as "_Emission", gives false.
bool MaterialPropertyBlock::HoldsOnlyInstanceValues() const
{
    if (!floats.empty() || !textures.empty())
        return false;
    const int color = ShaderProperty::Color();
    const int offset = ShaderProperty::VertexOffset();
    return std::all_of(colors.begin(), colors.end(),
                       [&](const ColorProperty& aEntry) { return IdOf(aEntry) == color; }) &&
           std::all_of(vectors.begin(), vectors.end(),
                       [&](const VectorProperty& aEntry) { return IdOf(aEntry) == offset; });
}

namespace ShaderProperty
{
// Each function interns its name on the first call and keeps the id in a static, so later calls
// skip the string lookup. The numbers depend on which names were interned first, so they must not
// be saved between runs.
#define PLATFORM_SHADER_PROPERTY(Function, Name)                                                             \
    int Function()                                                                                           \
    {                                                                                                        \
        static const int id = MaterialPropertyBlock::PropertyToId(Name);                                     \
        return id;                                                                                           \
    }
PLATFORM_SHADER_PROPERTY(Color, "_Color")
PLATFORM_SHADER_PROPERTY(MainTex, "_MainTex")
PLATFORM_SHADER_PROPERTY(Emission, "_Emission")
PLATFORM_SHADER_PROPERTY(VertexOffset, "_VertexOffset")
PLATFORM_SHADER_PROPERTY(MaskTex, "_MaskTex")
PLATFORM_SHADER_PROPERTY(DryColor, "_DryColor")
PLATFORM_SHADER_PROPERTY(DryDarkColor, "_DryDarkColor")
PLATFORM_SHADER_PROPERTY(WetColor, "_WetColor")
PLATFORM_SHADER_PROPERTY(WetDarkColor, "_WetDarkColor")
PLATFORM_SHADER_PROPERTY(Tiling, "_Tiling")
PLATFORM_SHADER_PROPERTY(Wind, "_Wind")
#undef PLATFORM_SHADER_PROPERTY
} // namespace ShaderProperty
} // namespace Platform
