#pragma once

#include "framework/json/KorJSONItem.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korvane
{
/// Items by key, kept in the order they were first added (the order they are written in).
class KorJSONObject : public KorJSONItem
{
public:
    using KorJSONItem::Add;
    using KorJSONItem::Remove;

    /// The child, or a placeholder that adds itself under aKey when it is filled.
    Ptr operator[](std::string_view aKey) override;
    /// The child at that position, or a placeholder.
    Ptr operator[](int aIndex) override;
    int NumChildren() const override { return static_cast<int>(_dict.size()); }
    std::vector<Ptr> Children() const override;
    bool ContainsKey(std::string_view aKey) const override;
    /// Replaces an existing child in place; a new key goes last.
    void Add(std::string_view aKey, Ptr aItem) override;
    Ptr Remove(std::string_view aKey) override;
    Ptr Remove(int aIndex) override;
    Ptr Remove(const Ptr& aItem) override;

    void Serialize(KorJSONBinaryWriter& aWriter) const override;
    void WriteText(std::string& aOut, const std::string* aIndent) const override;

private:
    Ptr RemoveAt(std::size_t aPosition);

    std::vector<std::pair<std::string, Ptr>> _dict;
    std::unordered_map<std::string, std::size_t> _positions;
};
} // namespace Korvane
