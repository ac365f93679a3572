/*
 * Keeps child items in a vector and writes them in that order, as binary or as text, each child
 * writing itself. Reads that find no child return a placeholder tied to this array through
 * shared_from_this, so the array must already be held by a shared_ptr.
 */
#include "framework/json/KorJSONArray.h"

#include "framework/json/KorJSONBinary.h"
#include "framework/json/KorJSONBinaryTag.h"
#include "framework/json/KorJSONFactory.h"

#include <algorithm>

namespace Korvane
{
KorJSONItem::Ptr KorJSONArray::operator[](int aIndex)
{
    if (aIndex < 0 || aIndex >= NumChildren())
        return std::make_shared<KorJSONFactory>(shared_from_this(), std::nullopt);
    return _list[static_cast<std::size_t>(aIndex)];
}

KorJSONItem::Ptr KorJSONArray::operator[](std::string_view /*aKey*/)
{
    return std::make_shared<KorJSONFactory>(shared_from_this(), std::nullopt);
}

void KorJSONArray::Add(std::string_view /*aKey*/, Ptr aItem)
{
    // Null items are dropped, so the writers below can dereference each child unchecked.
    if (aItem == nullptr)
        return;
    // An item that had a key elsewhere must not keep it as an array element.
    aItem->_key.clear();
    _list.push_back(std::move(aItem));
}

KorJSONItem::Ptr KorJSONArray::Remove(std::string_view /*aKey*/)
{
    return nullptr;
}

KorJSONItem::Ptr KorJSONArray::Remove(int aIndex)
{
    if (aIndex < 0 || aIndex >= NumChildren())
        return nullptr;
    // Taken out before erase destroys the slot.
    Ptr removed = std::move(_list[static_cast<std::size_t>(aIndex)]);
    _list.erase(_list.begin() + aIndex);
    return removed;
}

KorJSONItem::Ptr KorJSONArray::Remove(const Ptr& aItem)
{
    // Compares pointers, not contents, and removes just the first match.
    const auto found = std::find(_list.begin(), _list.end(), aItem);
    if (found == _list.end())
        return nullptr;
    Ptr removed = *found;
    _list.erase(found);
    return removed;
}

void KorJSONArray::Serialize(KorJSONBinaryWriter& aWriter) const
{
    aWriter.WriteByte(static_cast<std::uint8_t>(KorJSONBinaryTag::Array));
    aWriter.WriteCount(_list.size());
    for (const Ptr& item : _list)
        item->Serialize(aWriter);
}

void KorJSONArray::WriteText(std::string& aOut, const std::string* aIndent) const
{
    if (_list.empty())
    {
        aOut += "[]";
        return;
    }
    // A null indent means compact output on one line. With an indent of two spaces, children are
    // placed at four and the closing bracket returns to two.
    const std::string inner = aIndent != nullptr ? *aIndent + "  " : std::string();
    aOut.push_back('[');
    for (std::size_t i = 0; i < _list.size(); ++i)
    {
        if (i > 0)
            aOut.push_back(',');
        if (aIndent != nullptr)
            aOut += "\n" + inner;
        _list[i]->WriteText(aOut, aIndent != nullptr ? &inner : nullptr);
    }
    if (aIndent != nullptr)
        aOut += "\n" + *aIndent;
    aOut.push_back(']');
}
} // namespace Korvane
