/*
 * Stands in for a child that does not exist yet. Until _created is set, lookups only hand out
 * further placeholders and leave the document as it is. The first Add, Value or SetValue goes
 * through Set, and later ones are forwarded to the created item.
 */
#include "framework/json/KorJSONFactory.h"

#include "framework/json/KorJSONArray.h"
#include "framework/json/KorJSONData.h"
#include "framework/json/KorJSONObject.h"

namespace Korvane
{
KorJSONItem::Ptr KorJSONFactory::operator[](std::string_view aKey)
{
    if (_created != nullptr)
        return (*_created)[aKey];
    return std::make_shared<KorJSONFactory>(shared_from_this(), std::string(aKey));
}

KorJSONItem::Ptr KorJSONFactory::operator[](int aIndex)
{
    if (_created != nullptr)
        return (*_created)[aIndex];
    return std::make_shared<KorJSONFactory>(shared_from_this(), std::nullopt);
}

void KorJSONFactory::Add(std::string_view aKey, Ptr aItem)
{
    if (_created == nullptr)
        Set(std::make_shared<KorJSONObject>());
    _created->Add(aKey, std::move(aItem));
}

void KorJSONFactory::Add(Ptr aItem)
{
    if (_created == nullptr)
        Set(std::make_shared<KorJSONArray>());
    _created->Add(std::move(aItem));
}

// Merely reading can change the document, and AsInt, AsFloat, AsDouble and AsBool all read through
// here.
std::string KorJSONFactory::Value()
{
    if (_created == nullptr)
        Set(std::make_shared<KorJSONData>(std::string()));
    return _created->Value();
}

void KorJSONFactory::SetValue(std::string aValue)
{
    if (_created == nullptr)
        Set(std::make_shared<KorJSONData>(std::move(aValue)));
    else
        _created->SetValue(std::move(aValue));
}

// A chain fills from the outside in: with "a" missing from an object, setting its child "b" to 1
// makes a's placeholder attach an object first, giving {"a":{"b":1}}.
void KorJSONFactory::Set(const Ptr& aItem)
{
    _created = aItem;
    if (_requestedKey.has_value())
        _parentItem->Add(*_requestedKey, aItem);
    else
        _parentItem->Add(aItem); // appended: a placeholder parent becomes an array
    // The parent chain now holds the item; the placeholder keeps only what it became.
    _parentItem.reset();
}
} // namespace Korvane
