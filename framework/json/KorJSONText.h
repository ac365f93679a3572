#pragma once

#include "framework/json/KorJSONItem.h"

#include <string>
#include <string_view>

namespace Korvane
{
/// JSON text for the document tree.
class KorJSONText
{
public:
    /// Builds a tree from JSON text. Numbers keep the text they were written with. Throws
    /// KorJSONException with the byte position of the first fault, and for nesting deeper than
    /// KorJSONItem::MaxDepth.
    static KorJSONItem::Ptr Parse(std::string_view aJSON);
    /// Appends aText in double quotes, escaping quotes, backslashes and control characters.
    static void AppendQuoted(std::string& aOut, std::string_view aText);
};
} // namespace Korvane
