#pragma once

#include "framework/json/KorJSONArray.h"

#include <memory>
#include <string>

namespace Verdalune
{
/// Draws random entries from four word lists. Every call draws anew, so repeats are possible.
class NameGenerator
{
public:
    using List = std::shared_ptr<Korvane::KorJSONArray>;

    /// A missing list is taken as an empty one.
    NameGenerator(List aNames, List aFirstNames, List aMiddleNames, List aPlaces);

    /// One random entry of its list, or "" when the list is empty.
    std::string GetName() const { return Pick(_names); }
    std::string GetFirstName() const { return Pick(_firstNames); }
    std::string GetMiddleName() const { return Pick(_middleNames); }
    std::string GetPlace() const { return Pick(_places); }

    int NameCount() const { return _names->NumChildren(); }

private:
    static std::string Pick(const List& aList);

    List _names;
    List _firstNames;
    List _middleNames;
    List _places;
};
} // namespace Verdalune
