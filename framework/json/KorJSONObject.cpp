/*
 * Stores children in _dict in insertion order and finds them by key through _positions, which maps
 * each key to its place in _dict. The two must always agree: Add and RemoveAt are the only methods
 * that change them, and all forms of Remove end in RemoveAt. Both output forms walk _dict, so they
 * keep the insertion order.
 */
#include "framework/json/KorJSONObject.h"

#include "framework/json/KorJSONBinary.h"
#include "framework/json/KorJSONBinaryTag.h"
#include "framework/json/KorJSONFactory.h"
#include "framework/json/KorJSONText.h"

#include <algorithm>

namespace Korvane
{
KorJSONItem::Ptr KorJSONObject::operator[](std::string_view aKey)
{
    const auto found = _positions.find(std::string(aKey));
    if (found == _positions.end())
        return std::make_shared<KorJSONFactory>(shared_from_this(), std::string(aKey));
    return _dict[found->second].second;
}

KorJSONItem::Ptr KorJSONObject::operator[](int aIndex)
{
    // The index is not kept in the placeholder, so any index out of range gives the same kind of
    // placeholder.
    if (aIndex < 0 || aIndex >= NumChildren())
        return std::make_shared<KorJSONFactory>(shared_from_this(), std::nullopt);
    return _dict[static_cast<std::size_t>(aIndex)].second;
}

std::vector<KorJSONItem::Ptr> KorJSONObject::Children() const
{
    std::vector<Ptr> children;
    children.reserve(_dict.size());
    for (const auto& entry : _dict)
        children.push_back(entry.second);
    return children;
}

bool KorJSONObject::ContainsKey(std::string_view aKey) const
{
    return _positions.find(std::string(aKey)) != _positions.end();
}

void KorJSONObject::Add(std::string_view aKey, Ptr aItem)
{
    if (aItem == nullptr)
        return;
    aItem->_key = std::string(aKey);
    // The size before the insertion is the position a new entry will get: with "a" and "b"
    // present, "c" gets 2. When the key exists, emplace changes nothing and returns the old
    // position, so the replacement keeps its place.
    const auto [found, added] = _positions.emplace(std::string(aKey), _dict.size());
    if (added)
        _dict.emplace_back(std::string(aKey), std::move(aItem));
    else
        _dict[found->second].second = std::move(aItem);
}

// The key must leave _positions before its _dict entry is erased, because it is read from that
// entry. Later entries then move down by one and are renumbered: removing position 1 of a, b, c, d
// leaves c at 1 and d at 2. The cost grows with the number of entries behind the removed one.
// aPosition must be valid.
KorJSONItem::Ptr KorJSONObject::RemoveAt(std::size_t aPosition)
{
    Ptr removed = std::move(_dict[aPosition].second);
    _positions.erase(_dict[aPosition].first);
    _dict.erase(_dict.begin() + static_cast<std::ptrdiff_t>(aPosition));
    for (std::size_t i = aPosition; i < _dict.size(); ++i)
        _positions[_dict[i].first] = i;
    return removed;
}

KorJSONItem::Ptr KorJSONObject::Remove(std::string_view aKey)
{
    const auto found = _positions.find(std::string(aKey));
    return found == _positions.end() ? nullptr : RemoveAt(found->second);
}

KorJSONItem::Ptr KorJSONObject::Remove(int aIndex)
{
    return aIndex < 0 || aIndex >= NumChildren() ? nullptr : RemoveAt(static_cast<std::size_t>(aIndex));
}

KorJSONItem::Ptr KorJSONObject::Remove(const Ptr& aItem)
{
    // Matches the same item by pointer, not an item with equal content.
    const auto found = std::find_if(_dict.begin(), _dict.end(),
                                    [&aItem](const auto& aEntry) { return aEntry.second == aItem; });
    return found == _dict.end() ? nullptr : RemoveAt(static_cast<std::size_t>(found - _dict.begin()));
}

void KorJSONObject::Serialize(KorJSONBinaryWriter& aWriter) const
{
    aWriter.WriteByte(static_cast<std::uint8_t>(KorJSONBinaryTag::Object));
    aWriter.WriteCount(_dict.size());
    for (const auto& [key, item] : _dict)
    {
        // The key is written here because a child's own binary form does not contain it.
        aWriter.WriteString(key);
        item->Serialize(aWriter);
    }
}

void KorJSONObject::WriteText(std::string& aOut, const std::string* aIndent) const
{
    if (_dict.empty())
    {
        aOut += "{}";
        return;
    }
    // Children sit two spaces deeper than this object, and the closing brace returns to its own
    // indent. With an empty prefix, one child "a" of 1 gives a brace, a line with two spaces and
    // "a": 1, then a brace at the margin.
    const std::string inner = aIndent != nullptr ? *aIndent + "  " : std::string();
    aOut.push_back('{');
    for (std::size_t i = 0; i < _dict.size(); ++i)
    {
        if (i > 0)
            aOut.push_back(',');
        if (aIndent != nullptr)
            aOut += "\n" + inner;
        KorJSONText::AppendQuoted(aOut, _dict[i].first);
        aOut += aIndent != nullptr ? ": " : ":";
        _dict[i].second->WriteText(aOut, aIndent != nullptr ? &inner : nullptr);
    }
    if (aIndent != nullptr)
        aOut += "\n" + *aIndent;
    aOut.push_back('}');
}
} // namespace Korvane
