// Feeds arbitrary bytes to the binary JSON reader. Bad input must end in KorJSONException, never
// in a crash; a document that loads must write and read back to the same text.
#include "framework/json/KorJSONException.h"
#include "framework/json/KorJSONItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    Korvane::KorJSONItem::Ptr document;
    try
    {
        document = Korvane::KorJSONItem::LoadFromBytes(std::span<const std::uint8_t>(aData, aSize));
    }
    catch (const Korvane::KorJSONException&)
    {
        return 0;
    }
    const Korvane::KorJSONItem::Ptr reloaded = Korvane::KorJSONItem::LoadFromBytes(document->SaveToBytes());
    if (reloaded->ToString() != document->ToString())
        std::abort();
    return 0;
}
