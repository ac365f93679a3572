/*
 * Builds a NameGenerator from the asset's word lists on first demand and keeps it for later calls.
 * GetLite and GetFull share one slot: GetFull replaces a light generator, while GetLite takes
 * whatever is there. The references handed out point to the generator in that slot, so one to a
 * light generator ends with the first GetFull, and Reset ends both kinds.
 */
#include "game/ui/names/NameGeneratorLoader.h"

#include "framework/json/KorJSONException.h"
#include "framework/json/KorJSONObject.h"
#include "framework/log/A.h"
#include "game/ui/names/NameData.h"
#include "platform/assets/Assets.h"

#include <string>

namespace Verdalune
{
std::unique_ptr<NameGenerator> NameGeneratorLoader::_generator;
bool NameGeneratorLoader::_isFull = false;

namespace
{
constexpr const char* kTag = "[NameGeneratorLoader]";

const NameData* LoadNameData()
{
    return Platform::Assets::Load<NameData>(NameData::Path);
}
} // namespace

NameGenerator::List NameGeneratorLoader::ReadList(const Platform::TextAsset* aAsset,
                                                  std::string_view aListName)
{
    // A missing asset gives null without a warning; the NameGenerator constructor turns null into
    // an empty list.
    if (aAsset == nullptr)
        return nullptr;
    try
    {
        Korvane::KorJSONItem::Ptr root = Korvane::KorJSONItem::LoadFromBytes(aAsset->bytes);
        NameGenerator::List list = (*(*root)["content"])["names"]->AsArray();
        if (list == nullptr)
            Korvane::A::Warning(
                Korvane::A::Format("The name list `{0}` ({1}) has no \"content\"/\"names\" array.",
                                   aAsset->name, aListName),
                kTag);
        return list;
    }
    catch (const Korvane::KorJSONException& aError)
    {
        Korvane::A::Warning(Korvane::A::Format("The name list `{0}` ({1}) cannot be read: {2}", aAsset->name,
                                               aListName, aError.what()),
                            kTag);
        return nullptr;
    }
}

const NameGenerator& NameGeneratorLoader::GetLite()
{
    // Tests for null alone, so after GetFull this returns the full generator and loads nothing.
    if (_generator == nullptr)
    {
        const NameData* data = LoadNameData();
        _generator = std::make_unique<NameGenerator>(
            data != nullptr ? ReadList(data->names, "names") : nullptr, nullptr, nullptr, nullptr);
    }
    return *_generator;
}

const NameGenerator& NameGeneratorLoader::GetFull()
{
    // A light generator counts as not made yet, because its other three lists are empty.
    if (_generator == nullptr || !_isFull)
    {
        const NameData* data = LoadNameData();
        // Read in this order, so their warnings come in the lists' order.
        NameGenerator::List names = data != nullptr ? ReadList(data->names, "names") : nullptr;
        NameGenerator::List firstNames = data != nullptr ? ReadList(data->firstNames, "firstNames") : nullptr;
        NameGenerator::List middleNames =
            data != nullptr ? ReadList(data->middleNames, "middleNames") : nullptr;
        NameGenerator::List places = data != nullptr ? ReadList(data->places, "places") : nullptr;
        _generator = std::make_unique<NameGenerator>(std::move(names), std::move(firstNames),
                                                     std::move(middleNames), std::move(places));
        // Set even when the asset or a list failed to load: the empty lists are kept and not read
        // again until Reset.
        _isFull = true;
    }
    return *_generator;
}

void NameGeneratorLoader::Reset()
{
    _generator.reset();
    _isFull = false;
}
} // namespace Verdalune
