/*
 * Turns the text of a remote configuration into accepted keys with text values and a list of
 * refused keys. Parse first judges the document as a whole by size, JSON syntax and top-level
 * type; a failure there logs an error and returns with valid still false. After that each key is
 * judged alone and lands in either values or refused.
 */
#include "platform/analytics/RemoteConfigDocument.h"

#include "platform/log/EngineLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Platform
{
namespace
{
// Keys come from outside: shown shortened and escaped, never as raw bytes in the log.
std::string Printable(const std::string& aKey)
{
    // The cut at 64 bytes can split a UTF-8 sequence. The replace handler turns such a remnant
    // into an escaped replacement character, where the default handler would throw.
    std::string shown =
        nlohmann::json(aKey.substr(0, 64)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return aKey.size() > 64 ? shown + "..." : shown;
}
} // namespace

RemoteConfigDocument RemoteConfigDocument::Parse(const std::string& aText,
                                                 const std::vector<std::string>& aExpectedKeys,
                                                 const std::string& aSource)
{
    RemoteConfigDocument document;
    const std::string prefix = "[RemoteConfig] The remote configuration from `" + aSource + "` ";
    if (aText.size() > MaxDocumentBytes)
    {
        EngineLog::Error(prefix + "is " + std::to_string(aText.size()) + " bytes, more than the " +
                         std::to_string(MaxDocumentBytes) + " allowed; every key keeps its default.");
        return document;
    }
    // The ordered type keeps keys as the document has them, which gives refused its order; plain
    // json would sort them.
    nlohmann::ordered_json json;
    try
    {
        json = nlohmann::ordered_json::parse(aText);
    }
    catch (const nlohmann::ordered_json::parse_error& e)
    {
        EngineLog::Error(prefix + "is not valid JSON (at byte " + std::to_string(e.byte) +
                         "); every key keeps its default.");
        return document;
    }
    if (!json.is_object())
    {
        EngineLog::Error(prefix + "is a JSON " + std::string(json.type_name()) +
                         ", not an object of keys; every key keeps its default.");
        return document;
    }
    // Set before the keys are looked at: {} or a document whose keys are all refused is still
    // valid.
    document.valid = true;
    for (const auto& [key, value] : json.items())
    {
        // Stays empty for an accepted key; each branch below either stores the value or fills this
        // in.
        std::string reason;
        if (!aExpectedKeys.empty() &&
            std::find(aExpectedKeys.begin(), aExpectedKeys.end(), key) == aExpectedKeys.end())
            reason = "it is not a key of the game";
        else if (value.is_string())
        {
            // size() counts bytes: 256 are kept, 257 refused.
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > MaxValueLength)
                reason = "its value is " + std::to_string(text.size()) + " characters long, more than " +
                         std::to_string(MaxValueLength);
            else
                document.values[key] = text;
        }
        else if (value.is_number_integer())
        {
            // The parser stores non-negative integers as unsigned, so these are compared as
            // uint64; read as int64, a huge one could turn negative and pass the upper limit.
            // 2147483647 and -2147483648 fit, 2147483648 does not. 3.0 is a float and falls to the
            // last branch.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                  : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                        value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (fits)
                document.values[key] = std::to_string(value.get<std::int64_t>());
            else
                reason = "its number does not fit in 32 bits";
        }
        else
            reason = "its value is a " + std::string(value.type_name()) + ", not a string or an integer";
        if (!reason.empty())
        {
            // The key is kept here unshortened; Printable is for the log line.
            document.refused.push_back(key);
            EngineLog::Warning(std::string(prefix)
                                   .append("has the key ")
                                   .append(Printable(key))
                                   .append(" refused: ")
                                   .append(reason)
                                   .append("; it keeps its default."));
        }
    }
    return document;
}
} // namespace Platform
