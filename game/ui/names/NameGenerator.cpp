/*
 * Replaces missing lists with empty ones at construction, so Pick and NameCount can use them
 * without a null check.
 */
#include "game/ui/names/NameGenerator.h"

#include "framework/utils/KorRandom.h"

namespace Verdalune
{
namespace
{
NameGenerator::List OrEmpty(NameGenerator::List aList)
{
    return aList != nullptr ? std::move(aList) : std::make_shared<Korvane::KorJSONArray>();
}
} // namespace

NameGenerator::NameGenerator(List aNames, List aFirstNames, List aMiddleNames, List aPlaces)
    : _names(OrEmpty(std::move(aNames))), _firstNames(OrEmpty(std::move(aFirstNames))),
      _middleNames(OrEmpty(std::move(aMiddleNames))), _places(OrEmpty(std::move(aPlaces)))
{
}

std::string NameGenerator::Pick(const List& aList)
{
    const int count = aList->NumChildren();
    // Leaves before the draw, whose upper bound count - 1 would be -1 here.
    if (count == 0)
        return {};
    return (*aList)[Korvane::KorRandom::Range(0, count - 1)]->Value();
}
} // namespace Verdalune
