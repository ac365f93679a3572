#pragma once

#include <string>

namespace Platform
{
/// One problem found in an asset file: where it is and what is wrong. Lines and columns count
/// from 1 (columns in characters); 0 means the position is not known.
struct AssetError
{
    std::string file;
    int line = 0;
    int column = 0;
    /// The value's path inside the file ("objects[0].components[1].fields.speed"); empty when the
    /// problem is the text itself.
    std::string field;
    std::string message;

    /// "file:line:column: field: message", the form editors and terminals link to.
    std::string ToString() const
    {
        std::string text = file;
        if (line > 0)
            text += ":" + std::to_string(line) + ":" + std::to_string(column);
        text += ": ";
        if (!field.empty())
            text += field + ": ";
        return text + message;
    }
};
} // namespace Platform
