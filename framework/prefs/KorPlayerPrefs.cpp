/*
 * Converts single fields to and from their saved form in the key-value store. Strings, ints,
 * floats and bools use the store's own kinds, while the other types here are written as text. Each
 * Store overload has a matching Load, and the two must agree on separator and component order, or
 * existing saves read back wrong. Number texts go out through KorNumber::ToFixedString or
 * std::to_string and come back through Split and a KorNumber parser. Nothing is kept between
 * calls: the store and the field come from the caller.
 */
#include "framework/prefs/KorPlayerPrefs.h"

#include "framework/utils/KorColor.h"
#include "framework/utils/KorNumber.h"

namespace Korvane
{
namespace
{
// Splits at every separator: "a||b" has an empty middle part, "" is one empty part.
std::vector<std::string_view> Split(std::string_view aText, char aSeparator)
{
    // The parts are views into aText, so the text behind it must outlive them.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running to i == size makes the end count as a separator, which emits the last part; testing
    // it first keeps aText[i] in range. For "1 23" the parts are cut at i = 1 and i = 4.
    for (std::size_t i = 0; i <= aText.size(); ++i)
        if (i == aText.size() || aText[i] == aSeparator)
        {
            parts.push_back(aText.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// Fills aComponents only when there are at least N parts, and otherwise leaves them untouched and
// returns false. For N = 3, "1 2" fails, "1 2 3 4" drops the 4, and "1 x 3" gives 1, 0, 3 because
// an unreadable part counts as 0.
template <std::size_t N>
bool ReadComponents(std::string_view aText, float (&aComponents)[N])
{
    const std::vector<std::string_view> parts = Split(aText, ' ');
    if (parts.size() < N)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        aComponents[i] = KorPlayerPrefs::ParseFloat(parts[i]);
    return true;
}

template <class TValue>
std::string Join(const std::vector<TValue>& aValues, const char* aSeparator)
{
    std::string text;
    for (std::size_t i = 0; i < aValues.size(); ++i)
    {
        if (i > 0)
            text += aSeparator;
        // The type decides the branch at compile time. Without it a number would still compile,
        // but += would append it as one character: 65 would add "A", not "65".
        if constexpr (std::is_same_v<TValue, float>)
            text += KorNumber::ToFixedString(aValues[i]);
        else if constexpr (std::is_same_v<TValue, int>)
            text += std::to_string(aValues[i]);
        else
            text += aValues[i];
    }
    return text;
}

// Number lists are stored space-separated; an empty text is the empty list.
template <class TValue, class TParse>
void LoadNumbers(const Platform::Prefs& aStore, const std::string& aKey, std::vector<TValue>& aValue,
                 TParse aParse)
{
    // Returning before the clear keeps the field's present list when the key is missing.
    if (!aStore.HasKey(aKey))
        return;
    // The fallback is built from aValue, so this must come before the clear. The text also has to
    // stay alive as a local, since the parts below point into it.
    const std::string text = aStore.GetString(aKey, Join(aValue, " "));
    aValue.clear();
    // Split gives one empty part for an empty text, which would otherwise turn an empty list into
    // a list holding one number.
    if (text.empty())
        return;
    for (std::string_view part : Split(text, ' '))
        aValue.push_back(aParse(part));
}
} // namespace

std::string KorPlayerPrefs::Vec2ToStr(const Platform::Vector2& aValue)
{
    return KorNumber::ToFixedString(aValue.x) + " " + KorNumber::ToFixedString(aValue.y);
}

std::string KorPlayerPrefs::Vec3ToStr(const Platform::Vector3& aValue)
{
    return KorNumber::ToFixedString(aValue.x) + " " + KorNumber::ToFixedString(aValue.y) + " " +
           KorNumber::ToFixedString(aValue.z);
}

// Writes w last, the order in which StrToQuat picks the components up again.
std::string KorPlayerPrefs::QuatToStr(const Platform::Quaternion& aValue)
{
    return KorNumber::ToFixedString(aValue.x) + " " + KorNumber::ToFixedString(aValue.y) + " " +
           KorNumber::ToFixedString(aValue.z) + " " + KorNumber::ToFixedString(aValue.w);
}

Platform::Vector2 KorPlayerPrefs::StrToVec2(std::string_view aText)
{
    float c[2] = {0, 0};
    return ReadComponents(aText, c) ? Platform::Vector2(c[0], c[1]) : Platform::Vector2(0);
}

Platform::Vector3 KorPlayerPrefs::StrToVec3(std::string_view aText)
{
    float c[3] = {0, 0, 0};
    return ReadComponents(aText, c) ? Platform::Vector3(c[0], c[1], c[2]) : Platform::Vector3(0);
}

Platform::Quaternion KorPlayerPrefs::StrToQuat(std::string_view aText)
{
    float c[4] = {0, 0, 0, 0};
    // glm's constructor takes w first.
    return ReadComponents(aText, c) ? Platform::Quaternion(c[3], c[0], c[1], c[2])
                                    : Platform::Quaternion(0, 0, 0, 0);
}

// A comma is always taken as the decimal sign, never as a thousands separator: "1,234" reads as
// 1.234.
float KorPlayerPrefs::ParseFloat(std::string_view aText)
{
    return KorNumber::ParseFloat(KorNumber::CommasToPoints(aText), KorNumberStyle::Stored()).value_or(0.0f);
}

double KorPlayerPrefs::ParseDouble(std::string_view aText)
{
    return KorNumber::ParseDouble(KorNumber::CommasToPoints(aText), KorNumberStyle::Stored()).value_or(0.0);
}

// Pass a std::string here: a bare string literal converts to bool more readily and would pick that
// overload.
void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, const std::string& aValue)
{
    aStore.SetString(aKey, aValue);
}

void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, int aValue)
{
    aStore.SetInt(aKey, aValue);
}

void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, float aValue)
{
    aStore.SetFloat(aKey, aValue);
}

// Goes out as decimal text because a value such as 5000000000 does not fit a 32-bit int.
void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, std::int64_t aValue)
{
    aStore.SetString(aKey, std::to_string(aValue));
}

void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, bool aValue)
{
    aStore.SetInt(aKey, aValue ? 1 : 0);
}

void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, const Platform::Vector2& aValue)
{
    aStore.SetString(aKey, Vec2ToStr(aValue));
}

void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, const Platform::Vector3& aValue)
{
    aStore.SetString(aKey, Vec3ToStr(aValue));
}

void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey,
                           const Platform::Quaternion& aValue)
{
    aStore.SetString(aKey, QuatToStr(aValue));
}

void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, const Platform::Color& aValue)
{
    aStore.SetString(aKey, KorColor::ToHex(aValue));
}

// The bar, unlike a space, lets elements contain spaces: "red car" and "bus" are stored as "red
// car|bus".
void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey,
                           const std::vector<std::string>& aValue)
{
    aStore.SetString(aKey, Join(aValue, "|"));
}

void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, const std::vector<float>& aValue)
{
    aStore.SetString(aKey, Join(aValue, " "));
}

void KorPlayerPrefs::Store(Platform::Prefs& aStore, const std::string& aKey, const std::vector<int>& aValue)
{
    aStore.SetString(aKey, Join(aValue, " "));
}

// Each Load reads with the field's own value as the default, so a key stored as another kind
// leaves the field as it is, like a missing key.

void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, std::string& aValue)
{
    aValue = aStore.GetString(aKey, aValue);
}

void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, int& aValue)
{
    aValue = aStore.GetInt(aKey, aValue);
}

void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, float& aValue)
{
    aValue = aStore.GetFloat(aKey, aValue);
}

// A missing key keeps the field, but text that does not parse sets it to 0. The fallback text is
// the field's own value, which parses back unchanged.
void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, std::int64_t& aValue)
{
    if (aStore.HasKey(aKey))
        aValue = KorNumber::ParseInt64(aStore.GetString(aKey, std::to_string(aValue))).value_or(0);
}

void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, bool& aValue)
{
    // Any positive int reads as true, zero and negatives as false. The 1/0 fallback returns the
    // present value for a missing key, so no HasKey test is needed.
    aValue = aStore.GetInt(aKey, aValue ? 1 : 0) > 0;
}

// The HasKey test spares an unsaved field the trip through text and back. Once the key exists,
// text with fewer than two parts gives the zero vector rather than the old value.
void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, Platform::Vector2& aValue)
{
    if (aStore.HasKey(aKey))
        aValue = StrToVec2(aStore.GetString(aKey, Vec2ToStr(aValue)));
}

void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, Platform::Vector3& aValue)
{
    if (aStore.HasKey(aKey))
        aValue = StrToVec3(aStore.GetString(aKey, Vec3ToStr(aValue)));
}

void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey,
                          Platform::Quaternion& aValue)
{
    if (aStore.HasKey(aKey))
        aValue = StrToQuat(aStore.GetString(aKey, QuatToStr(aValue)));
}

void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, Platform::Color& aValue)
{
    // Text that is no colour leaves the field as it is.
    if (aStore.HasKey(aKey))
        aValue = KorColor::ToColor(aStore.GetString(aKey, KorColor::ToHex(aValue))).value_or(aValue);
}

void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey,
                          std::vector<std::string>& aValue)
{
    if (!aStore.HasKey(aKey))
        return;
    // Joined with the same bar as in Store, and before the clear, since the fallback needs the old
    // elements.
    const std::string text = aStore.GetString(aKey, Join(aValue, "|"));
    aValue.clear();
    for (std::string_view part : Split(text, '|'))
        aValue.emplace_back(part);
}

void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, std::vector<float>& aValue)
{
    LoadNumbers(aStore, aKey, aValue, [](std::string_view aPart) { return ParseFloat(aPart); });
}

// An unreadable part becomes 0 instead of being dropped, so later elements keep their index: "4 x
// 6" loads as 4, 0, 6.
void KorPlayerPrefs::Load(const Platform::Prefs& aStore, const std::string& aKey, std::vector<int>& aValue)
{
    LoadNumbers(aStore, aKey, aValue,
                [](std::string_view aPart) {
                    return KorNumber::ParseInt(KorNumber::CommasToPoints(aPart), KorNumberStyle::Stored())
                        .value_or(0);
                });
}
} // namespace Korvane
