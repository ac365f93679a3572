#pragma once

#include "game/ui/names/NameGenerator.h"

#include <memory>
#include <string_view>

namespace Platform
{
class TextAsset;
}

namespace Verdalune
{
/// Loads the word lists of "Verdalune/NameData" once and keeps the generator for the run. A list
/// that is missing is taken as empty (its users say what that means for them); one that cannot
/// be read is logged and taken as empty too.
class NameGeneratorLoader
{
public:
    /// The kept generator, light or full; else one made from the whole-name list alone.
    static const NameGenerator& GetLite();
    /// A generator of all four lists, made on the first call (replacing a light one).
    static const NameGenerator& GetFull();

    /// The array under "content" / "names" of a binary document; null when the asset is missing,
    /// and null with a warning naming it and aListName when it is not such a document.
    static NameGenerator::List ReadList(const Platform::TextAsset* aAsset, std::string_view aListName);

    /// Forgets the kept generator (tests).
    static void Reset();

private:
    static std::unique_ptr<NameGenerator> _generator;
    static bool _isFull;
};
} // namespace Verdalune
