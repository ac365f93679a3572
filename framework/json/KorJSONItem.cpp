/*
 * Supplies the behaviour shared by all nodes: conversions between text and typed values, and the
 * routes for loading and saving a tree. Conversions go through the virtual Value and SetValue, so
 * a subclass that overrides those two changes all of them. Saving rests on the virtual Serialize
 * and WriteText, while loading ends in either KorJSONText::Parse or KorJSONBinaryReader. The child
 * operations here are the answers of a node without children.
 */
#include "framework/json/KorJSONItem.h"

#include "framework/json/KorBase64.h"
#include "framework/json/KorJSONArray.h"
#include "framework/json/KorJSONBinary.h"
#include "framework/json/KorJSONBinaryTag.h"
#include "framework/json/KorJSONData.h"
#include "framework/json/KorJSONException.h"
#include "framework/json/KorJSONObject.h"
#include "framework/json/KorJSONText.h"
#include "framework/utils/KorNumber.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Korvane
{
namespace
{
// Stream buffer iterators copy every byte as it is; formatted reading would skip bytes that look
// like whitespace.
std::vector<std::uint8_t> ReadAll(std::istream& aStream)
{
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(aStream),
                                     std::istreambuf_iterator<char>());
}

std::ifstream OpenForReading(const std::string& aFileName, std::ios::openmode aMode)
{
    std::ifstream file(aFileName, aMode);
    if (!file)
        throw KorJSONException("KorJSON: cannot open `" + aFileName + "` for reading");
    return file;
}
} // namespace

// The answer is null, not a placeholder, because a plain item has nowhere to put a child. Chained
// lookups must check for it.
KorJSONItem::Ptr KorJSONItem::operator[](std::string_view /*aKey*/)
{
    return nullptr;
}

KorJSONItem::Ptr KorJSONItem::operator[](int /*aIndex*/)
{
    return nullptr;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the signature its overrides share
void KorJSONItem::Add(std::string_view /*aKey*/, Ptr /*aItem*/) {}

void KorJSONItem::Add(Ptr aItem)
{
    if (aItem == nullptr)
        return;
    // The key is copied because KorJSONObject::Add assigns to the item's _key while it is still
    // using the key it was passed; a view of _key itself could be left dangling.
    const std::string key = aItem->_key;
    Add(key, std::move(aItem));
}

KorJSONItem::Ptr KorJSONItem::Remove(std::string_view /*aKey*/)
{
    return nullptr;
}

KorJSONItem::Ptr KorJSONItem::Remove(int /*aIndex*/)
{
    return nullptr;
}

KorJSONItem::Ptr KorJSONItem::Remove(const Ptr& /*aItem*/)
{
    return nullptr;
}

std::string KorJSONItem::Value()
{
    return _value;
}

void KorJSONItem::SetValue(std::string aValue)
{
    _value = std::move(aValue);
}

int KorJSONItem::AsInt()
{
    return KorNumber::ParseInt(Value()).value_or(0);
}

float KorJSONItem::AsFloat()
{
    // With the comma turned into a point, "1,5" reads as 1.5.
    return KorNumber::ParseFloat(KorNumber::CommasToPoints(Value()), KorNumberStyle::Float()).value_or(0.0f);
}

double KorJSONItem::AsDouble()
{
    return KorNumber::ParseDouble(KorNumber::CommasToPoints(Value()), KorNumberStyle::Float()).value_or(0.0);
}

bool KorJSONItem::AsBool()
{
    const std::string text = Value();
    // The length test comes first so that the comparison cannot run past the end of "true". In
    // ASCII a capital is its small letter minus 32 ('t' is 116, 'T' is 84), so "True" and "TRUE"
    // match while "true " does not.
    return text.size() == 4 &&
           std::equal(text.begin(), text.end(), "true",
                      [](char aChar, char aLower) { return aChar == aLower || aChar == aLower - 32; });
}

void KorJSONItem::SetAsInt(int aValue)
{
    SetValue(KorNumber::ToString(aValue));
}

void KorJSONItem::SetAsFloat(float aValue)
{
    SetValue(KorNumber::ToString(aValue));
}

void KorJSONItem::SetAsDouble(double aValue)
{
    SetValue(KorNumber::ToString(aValue));
}

void KorJSONItem::SetAsBool(bool aValue)
{
    SetValue(aValue ? "true" : "false");
}

// Existence is checked before each lookup, since looking up a missing child gives a placeholder,
// and reading that with AsFloat would add an empty item to the document. For aIndex 1 and keys
// "xyz" an array gives its second child and an object the child under "y". Any other kind of node,
// an unfilled placeholder included, gives aMissing. aIndex must lie within aKeys.
float KorJSONItem::Component(int aIndex, const char* aKeys, float aMissing)
{
    Ptr component;
    if (dynamic_cast<const KorJSONArray*>(this) != nullptr)
        component = aIndex < NumChildren() ? (*this)[aIndex] : nullptr;
    else if (dynamic_cast<const KorJSONObject*>(this) != nullptr &&
             ContainsKey(std::string_view(aKeys + aIndex, 1)))
        component = (*this)[std::string_view(aKeys + aIndex, 1)];
    return component != nullptr ? component->AsFloat() : aMissing;
}

Platform::Vector2 KorJSONItem::AsVector2()
{
    return {Component(0, "xy", 0), Component(1, "xy", 0)};
}

Platform::Vector3 KorJSONItem::AsVector3()
{
    return {Component(0, "xyz", 0), Component(1, "xyz", 0), Component(2, "xyz", 0)};
}

Platform::Quaternion KorJSONItem::AsQuaternion()
{
    // glm's constructor takes w first.
    return {Component(3, "xyzw", 0), Component(0, "xyzw", 0), Component(1, "xyzw", 0),
            Component(2, "xyzw", 0)};
}

Platform::Color KorJSONItem::AsColor()
{
    return {Component(0, "rgba", 0), Component(1, "rgba", 0), Component(2, "rgba", 0),
            Component(3, "rgba", 1)};
}

// shared_from_this needs the item to be owned by a shared pointer already; on an item made on the
// stack it throws std::bad_weak_ptr.
std::shared_ptr<KorJSONObject> KorJSONItem::AsObject()
{
    return std::dynamic_pointer_cast<KorJSONObject>(shared_from_this());
}

std::shared_ptr<KorJSONArray> KorJSONItem::AsArray()
{
    return std::dynamic_pointer_cast<KorJSONArray>(shared_from_this());
}

// KorJSONData also ends up here when its text fits none of the number or bool forms.
void KorJSONItem::Serialize(KorJSONBinaryWriter& aWriter) const
{
    // A plain item carries only its text.
    aWriter.WriteByte(static_cast<std::uint8_t>(KorJSONBinaryTag::Value));
    aWriter.WriteString(_value);
}

void KorJSONItem::WriteText(std::string& aOut, const std::string* /*aIndent*/) const
{
    KorJSONText::AppendQuoted(aOut, _value);
}

std::string KorJSONItem::ToString() const
{
    std::string text;
    WriteText(text, nullptr);
    return text;
}

std::string KorJSONItem::Export(std::string_view aPrefix) const
{
    std::string text;
    const std::string indent(aPrefix);
    WriteText(text, &indent);
    return text;
}

KorJSONItem::Ptr KorJSONItem::Parse(std::string_view aJSON)
{
    return KorJSONText::Parse(aJSON);
}

KorJSONItem::Ptr KorJSONItem::LoadFromFileAsText(const std::string& aFileName)
{
    // Binary mode stops the platform from translating line endings, so the byte positions in parse
    // errors match the file.
    std::ifstream file = OpenForReading(aFileName, std::ios::in | std::ios::binary);
    const std::vector<std::uint8_t> bytes = ReadAll(file);
    try
    {
        return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    catch (const KorJSONException& e)
    {
        // The message is wrapped because the parser sees only text and cannot name the file
        // itself.
        throw KorJSONException("`" + aFileName + "`: " + e.what());
    }
}

std::vector<std::uint8_t> KorJSONItem::SaveToBytes() const
{
    KorJSONBinaryWriter writer;
    Serialize(writer);
    return writer.Bytes();
}

// The stream's state is not checked here; that is left to the caller, as SaveToFileAsStream does.
void KorJSONItem::SaveToStream(std::ostream& aStream) const
{
    const std::vector<std::uint8_t> bytes = SaveToBytes();
    aStream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void KorJSONItem::SaveToFileAsStream(const std::string& aFileName) const
{
    std::ofstream file(aFileName, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file)
        throw KorJSONException("KorJSON: cannot open `" + aFileName + "` for writing");
    SaveToStream(file);
    // Closing flushes what is still buffered, so the test after it also catches errors that show
    // up only then, such as a full disk.
    file.close();
    if (!file)
        throw KorJSONException("KorJSON: writing `" + aFileName + "` failed");
}

std::string KorJSONItem::SaveToBase64() const
{
    return KorBase64::Encode(SaveToBytes());
}

KorJSONItem::Ptr KorJSONItem::LoadFromBytes(std::span<const std::uint8_t> aBytes)
{
    return KorJSONBinaryReader(aBytes).ReadDocument();
}

// Consumes the stream to its end, so nothing after the document is left for the caller to read.
// The bytes are a temporary that lives until LoadFromBytes returns, which keeps the span valid
// while reading.
KorJSONItem::Ptr KorJSONItem::LoadFromStream(std::istream& aStream)
{
    return LoadFromBytes(ReadAll(aStream));
}

KorJSONItem::Ptr KorJSONItem::LoadFromFileAsStream(const std::string& aFileName)
{
    std::ifstream file = OpenForReading(aFileName, std::ios::in | std::ios::binary);
    try
    {
        return LoadFromStream(file);
    }
    catch (const KorJSONException& e)
    {
        throw KorJSONException("`" + aFileName + "`: " + e.what());
    }
}

KorJSONItem::Ptr KorJSONItem::LoadFromBase64(std::string_view aBase64)
{
    return LoadFromBytes(KorBase64::Decode(aBase64));
}
} // namespace Korvane
