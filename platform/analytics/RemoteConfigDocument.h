#pragma once

#include <map>
#include <string>
#include <vector>

namespace Platform
{
/// A remote configuration document: one JSON object of keys to values. Each key is checked on its
/// own, so one bad key does not cost the others: a key that is not expected, a value that is not
/// a string or a 32-bit integer, or a string longer than MaxValueLength is refused with a warning
/// that names the key, and that key keeps its default. A document that is not a JSON object at
/// all (or is larger than MaxDocumentBytes) is refused as a whole with an error.
struct RemoteConfigDocument
{
    static constexpr std::size_t MaxValueLength = 256;
    static constexpr std::size_t MaxDocumentBytes = std::size_t{64} * 1024;

    /// Accepted keys and their values as text (integers in decimal).
    std::map<std::string, std::string> values;
    /// The refused keys, in document order.
    std::vector<std::string> refused;
    /// False when the whole document was refused.
    bool valid = false;

    /// aExpectedKeys empty: every key is accepted. aSource names the document in messages.
    static RemoteConfigDocument Parse(const std::string& aText, const std::vector<std::string>& aExpectedKeys,
                                      const std::string& aSource);
};
} // namespace Platform
