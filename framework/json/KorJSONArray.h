#pragma once

#include "framework/json/KorJSONItem.h"

#include <vector>

namespace Korvane
{
/// An ordered list of items.
class KorJSONArray : public KorJSONItem
{
public:
    using KorJSONItem::Add;
    using KorJSONItem::Remove;

    /// The child, or a placeholder when aIndex is negative or not below the count.
    Ptr operator[](int aIndex) override;
    /// Arrays have no keys: a placeholder that appends when it is filled.
    Ptr operator[](std::string_view aKey) override;
    int NumChildren() const override { return static_cast<int>(_list.size()); }
    std::vector<Ptr> Children() const override { return _list; }
    /// Appends; the key is ignored.
    void Add(std::string_view aKey, Ptr aItem) override;
    Ptr Remove(std::string_view aKey) override;
    Ptr Remove(int aIndex) override;
    Ptr Remove(const Ptr& aItem) override;

    void Serialize(KorJSONBinaryWriter& aWriter) const override;
    void WriteText(std::string& aOut, const std::string* aIndent) const override;

private:
    std::vector<Ptr> _list;
};
} // namespace Korvane
