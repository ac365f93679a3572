#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane
{
class KorJSONArray;
class KorJSONObject;
class KorJSONBinaryWriter;

/// A node of a JSON-style document. Every value is kept as text and converted when read. Items
/// live in shared pointers (make them with std::make_shared); a document is its root item.
/// Lookups never fail: objects and arrays answer a missing key or index with a placeholder
/// (KorJSONFactory); a plain item answers null.
class KorJSONItem : public std::enable_shared_from_this<KorJSONItem>
{
public:
    using Ptr = std::shared_ptr<KorJSONItem>;

    /// Deepest nesting the readers accept; deeper documents are refused rather than risk the
    /// stack (reading, writing and freeing a tree all recurse).
    static constexpr int MaxDepth = 256;

    KorJSONItem() = default;
    explicit KorJSONItem(std::string aValue) : _value(std::move(aValue)) {}
    KorJSONItem(const KorJSONItem&) = delete;
    KorJSONItem& operator=(const KorJSONItem&) = delete;
    virtual ~KorJSONItem() = default;

    // Children.
    virtual Ptr operator[](std::string_view aKey);
    virtual Ptr operator[](int aIndex);
    virtual int NumChildren() const { return 0; }
    bool HasChildren() const { return NumChildren() > 0; }
    virtual std::vector<Ptr> Children() const { return {}; }
    virtual bool ContainsKey(std::string_view /*aKey*/) const { return false; }
    /// Adds (or, in an object, replaces) a child; plain items have none and ignore it.
    virtual void Add(std::string_view aKey, Ptr aItem);
    /// Appends to an array; an object takes the item under its own key; a placeholder becomes an
    /// array holding it.
    virtual void Add(Ptr aItem);
    /// The removed child, or null when there was none.
    virtual Ptr Remove(std::string_view aKey);
    virtual Ptr Remove(int aIndex);
    virtual Ptr Remove(const Ptr& aItem);

    /// The key under which this item sits in its object; empty elsewhere.
    const std::string& Key() const { return _key; }

    // Conversions, all through the text.
    virtual std::string Value();
    virtual void SetValue(std::string aValue);
    /// A decimal integer, 0 when the text is not one.
    int AsInt();
    /// Decimal commas are read as points; 0 when unreadable.
    float AsFloat();
    double AsDouble();
    /// "true" in any letter case; false otherwise.
    bool AsBool();
    void SetAsInt(int aValue);
    void SetAsFloat(float aValue);
    void SetAsDouble(double aValue);
    void SetAsBool(bool aValue);
    /// Component groups: an array of numbers in order, or an object with keys "x", "y", "z", "w"
    /// ("r", "g", "b", "a" for colours). Missing components read as 0 (colour alpha as 1).
    Platform::Vector2 AsVector2();
    Platform::Vector3 AsVector3();
    Platform::Quaternion AsQuaternion();
    Platform::Color AsColor();
    /// This item when it is of that kind, else null.
    std::shared_ptr<KorJSONObject> AsObject();
    std::shared_ptr<KorJSONArray> AsArray();

    // Text form.
    /// Compact JSON text.
    std::string ToString() const;
    /// Indented JSON text; every line after the first starts with aPrefix.
    std::string Export(std::string_view aPrefix = {}) const;
    /// Reads JSON text. Throws KorJSONException naming the position of the fault.
    static Ptr Parse(std::string_view aJSON);
    static Ptr LoadFromFileAsText(const std::string& aFileName);

    // Binary form.
    void SaveToStream(std::ostream& aStream) const;
    std::vector<std::uint8_t> SaveToBytes() const;
    void SaveToFileAsStream(const std::string& aFileName) const;
    std::string SaveToBase64() const;
    /// Reads one binary document. Throws KorJSONException on an unknown tag, truncated data,
    /// counts or lengths larger than the data, or nesting deeper than MaxDepth.
    static Ptr LoadFromStream(std::istream& aStream);
    static Ptr LoadFromBytes(std::span<const std::uint8_t> aBytes);
    static Ptr LoadFromFileAsStream(const std::string& aFileName);
    static Ptr LoadFromBase64(std::string_view aBase64);

    /// Writes this item's tag and payload.
    virtual void Serialize(KorJSONBinaryWriter& aWriter) const;
    /// Appends this item's JSON text; aIndent is null for the compact form.
    virtual void WriteText(std::string& aOut, const std::string* aIndent) const;

protected:
    friend class KorJSONObject;
    friend class KorJSONArray;

    /// The component aIndex of a group, by position or by one of two key sets.
    float Component(int aIndex, const char* aKeys, float aMissing);

    std::string _key;
    std::string _value;
};
} // namespace Korvane
