#pragma once

#include "framework/utils/KorEnum.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/prefs/Prefs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Korvane
{
template <class T>
class KorPlayerPrefsTable;

/// Writes the marked fields of an object to the key-value store and reads them back. The stored
/// form of each field type is the save format, kept across versions: ints, floats and strings as
/// themselves; bools as int 1/0; 64-bit ints as decimal text; vectors and quaternions as their
/// components joined by spaces; colours as "RRGGBB"; enumerations by member name; string arrays
/// joined by "|"; float and int arrays joined by spaces. Keys are used as they are.
class KorPlayerPrefs
{
public:
    /// Writes every marked field of aObject, in declaration order (a later field with the same
    /// key wins). Does not save the store to the device.
    template <class T>
    static void Serialize(const T& aObject, Platform::Prefs& aStore = Platform::Prefs::Current());

    /// Overwrites every marked field of aObject whose key is in the store; the others keep their
    /// values. Throws std::invalid_argument when a stored name is no member of a field's
    /// enumeration (fields before it have been read).
    template <class T>
    static void Deserialize(T& aObject, const Platform::Prefs& aStore = Platform::Prefs::Current());

    // Text forms. Numbers are written with a point and never with an exponent; reading turns
    // commas into points first, so texts written with decimal commas read back the same.
    static std::string Vec2ToStr(const Platform::Vector2& aValue);
    static std::string Vec3ToStr(const Platform::Vector3& aValue);
    static std::string QuatToStr(const Platform::Quaternion& aValue);
    /// Fewer parts than components give the zero vector; extra parts are ignored.
    static Platform::Vector2 StrToVec2(std::string_view aText);
    static Platform::Vector3 StrToVec3(std::string_view aText);
    static Platform::Quaternion StrToQuat(std::string_view aText);
    /// en-US rules after commas become points: white space, a sign before or after, a decimal
    /// point, a currency symbol; no exponent. 0 when unreadable.
    static float ParseFloat(std::string_view aText);
    static double ParseDouble(std::string_view aText);

    /// The field types the store can keep.
    template <class M>
    static constexpr bool IsStorable =
        std::is_same_v<M, std::string> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
        std::is_same_v<M, std::int64_t> || std::is_same_v<M, bool> || std::is_same_v<M, Platform::Vector2> ||
        std::is_same_v<M, Platform::Vector3> || std::is_same_v<M, Platform::Quaternion> ||
        std::is_same_v<M, Platform::Color> || std::is_enum_v<M> ||
        std::is_same_v<M, std::vector<std::string>> || std::is_same_v<M, std::vector<float>> ||
        std::is_same_v<M, std::vector<int>>;

    // One field in its stored form, by field type. Load leaves aValue alone when aKey is missing.
    static void Store(Platform::Prefs& aStore, const std::string& aKey, const std::string& aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, int aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, float aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, std::int64_t aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, bool aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, const Platform::Vector2& aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, const Platform::Vector3& aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, const Platform::Quaternion& aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, const Platform::Color& aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey,
                      const std::vector<std::string>& aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, const std::vector<float>& aValue);
    static void Store(Platform::Prefs& aStore, const std::string& aKey, const std::vector<int>& aValue);
    template <class E>
    requires std::is_enum_v<E>
    static void Store(Platform::Prefs& aStore, const std::string& aKey, E aValue)
    {
        aStore.SetString(aKey, KorEnum<E>::ToString(aValue));
    }

    static void Load(const Platform::Prefs& aStore, const std::string& aKey, std::string& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, int& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, float& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, std::int64_t& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, bool& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, Platform::Vector2& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, Platform::Vector3& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, Platform::Quaternion& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, Platform::Color& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey,
                     std::vector<std::string>& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, std::vector<float>& aValue);
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, std::vector<int>& aValue);
    template <class E>
    requires std::is_enum_v<E>
    static void Load(const Platform::Prefs& aStore, const std::string& aKey, E& aValue)
    {
        if (aStore.HasKey(aKey))
            aValue = KorEnum<E>::Parse(aStore.GetString(aKey, KorEnum<E>::ToString(aValue)));
    }
};

template <class T>
void KorPlayerPrefs::Serialize(const T& aObject, Platform::Prefs& aStore)
{
    KorPlayerPrefsTable<T> table;
    table.Collect();
    for (const auto& field : table.Fields())
        field.write(&aObject, aStore);
}

template <class T>
void KorPlayerPrefs::Deserialize(T& aObject, const Platform::Prefs& aStore)
{
    KorPlayerPrefsTable<T> table;
    table.Collect();
    for (const auto& field : table.Fields())
        field.read(&aObject, aStore);
}
} // namespace Korvane
