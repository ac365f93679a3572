#pragma once

#include "framework/json/KorJSONItem.h"

#include <optional>
#include <string>

namespace Korvane
{
/// The placeholder for a missing key or index. It is no array or object; asking it for a child
/// gives another placeholder chained to it. Giving it content (reading or setting its Value,
/// adding to it) creates the missing items in the parent chain: under the key it was asked for,
/// or appended when it was asked for by index.
class KorJSONFactory : public KorJSONItem
{
public:
    /// aKey is empty for a placeholder asked for by index.
    KorJSONFactory(Ptr aParentItem, std::optional<std::string> aKey)
        : _parentItem(std::move(aParentItem)), _requestedKey(std::move(aKey))
    {
    }

    Ptr operator[](std::string_view aKey) override;
    Ptr operator[](int aIndex) override;
    /// Makes the placeholder an object holding aItem under aKey.
    void Add(std::string_view aKey, Ptr aItem) override;
    /// Makes the placeholder an array holding aItem.
    void Add(Ptr aItem) override;

    /// Creates an empty data item in the parent and returns the empty string.
    std::string Value() override;
    /// Creates a data item with aValue in the parent.
    void SetValue(std::string aValue) override;

private:
    /// Puts aItem where the placeholder stands; later calls change nothing more.
    void Set(const Ptr& aItem);

    Ptr _parentItem;
    std::optional<std::string> _requestedKey;
    /// The item that took the placeholder's place, once it did.
    Ptr _created;
};
} // namespace Korvane
