/*
 * Answers questions about a key from up to three sources: the row in configs, the server's value
 * held by the SDK and a debug key. Awake registers the instance in _current, gives the SDK the row
 * names and listens for updates; the static lookups then find the row through GetConfigItemFor and
 * choose among the sources. The order differs: GetConfigFor reads debug keys only while the SDK is
 * not ready, whereas GetKeyFor and GetDecisionFor let a debug key win in either case. The span
 * forms split the text that GetConfigFor returns.
 */
#include "game/services/RemoteConfig.h"

#include "framework/core/KorRunOnce.h"
#include "framework/log/A.h"
#include "game/services/Decision.h"
#include "platform/analytics/DesignEventsSdk.h"

#include <cctype>
#include <charconv>

PLATFORM_DEFINE_TYPE(Verdalune::RemoteConfig::DecisionItem, "DecisionItem", PLATFORM_FIELD(key),
                     PLATFORM_FIELD(decision))
PLATFORM_DEFINE_TYPE(Verdalune::RemoteConfig::ConfigItem, "ConfigItem", PLATFORM_FIELD(kind),
                     PLATFORM_FIELD(name), PLATFORM_FIELD(defaultValue), PLATFORM_FIELD(comment),
                     PLATFORM_FIELD(isEditComment), PLATFORM_FIELD(isOpened), PLATFORM_FIELD(decisions))
PLATFORM_DEFINE_TYPE(Verdalune::RemoteConfig, "RemoteConfig", PLATFORM_FIELD(configs))

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[RemoteConfig]";

Platform::DesignEventsSdk& Sdk()
{
    return Platform::DesignEventsSdk::Instance();
}

const char* KindName(RemoteConfig::Kind aKind)
{
    return aKind == RemoteConfig::Kind::Config ? "Config" : "ABTest";
}

// Keeps empty pieces, so the result has one more piece than there are separators: "1/30" gives "1"
// and "30", "1/" gives "1" and an empty piece, and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& aValue, char aSeparator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t at = aValue.find(aSeparator, start);
        pieces.push_back(aValue.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + 1;
    }
}

// A decimal integer with an optional sign and white space around it, nothing else.
bool TryParseInt(const std::string& aText, int& aResult)
{
    std::size_t begin = 0;
    std::size_t end = aText.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(aText[begin])) != 0)
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(aText[end - 1])) != 0)
        --end;
    // std::from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
    if (begin < end && aText[begin] == '+')
        ++begin;
    if (begin == end)
        return false;
    int value = 0;
    const auto [ptr, error] = std::from_chars(aText.data() + begin, aText.data() + end, value);
    // The end check refuses trailing text such as "12a"; a number too large for int comes back as
    // an error. In both cases aResult keeps its value.
    if (error != std::errc() || ptr != aText.data() + end)
        return false;
    aResult = value;
    return true;
}

bool LengthMatches(const std::vector<std::string>& aPieces, std::size_t aExpected, const std::string& aValue)
{
    if (aPieces.size() == aExpected)
        return true;
    Korvane::A::Warning("Length of config values is not equals to server version! (value=" + aValue + ")",
                        kTag);
    return false;
}
} // namespace

std::map<std::string, std::string>& RemoteConfig::DebugKeys()
{
    // Built at first use, so a debug key can be set before an instance awakes, and the keys
    // outlive the instance.
    static std::map<std::string, std::string> keys;
    return keys;
}

RemoteConfig* RemoteConfig::Current()
{
    Korvane::A::Assert(_current == nullptr, "Not initialized yet!", kTag, nullptr, true);
    return _current;
}

void RemoteConfig::Awake()
{
    _current = this;
    Korvane::A::Verbose("Initialized.", kTag, this);
    std::vector<std::string> keys;
    for (const ConfigItem& item : configs)
        keys.push_back(item.name);
    Sdk().SetRemoteConfigKeys(std::move(keys));
    _listenerId = Sdk().AddRemoteConfigsListener([this] { RemoteUpdatedHandler(); });
}

// The listener captures this, so it must be removed before the object goes. An instance that has
// replaced this one in _current stays registered.
void RemoteConfig::OnDestroy()
{
    Sdk().RemoveRemoteConfigsListener(_listenerId);
    _listenerId = 0;
    // A destroyed table must not answer later questions.
    if (_current == this)
        _current = nullptr;
}

void RemoteConfig::RemoteUpdatedHandler()
{
    Korvane::A::Verbose("The remote configuration arrived.", kTag, this);
    Korvane::A::Verbose("JSON: " + Sdk().GetRemoteConfigsContentAsString(), kTag, this);
    EventConfigUpdate.Raise();
    // Emptied before it runs, so it may set the next one.
    Korvane::KorRunOnce(_configUpdateCallback);
}

void RemoteConfig::OnConfigUpdate(RemoteConfigDelegate aCallback)
{
    // The callback waits for the next update even when values have already arrived; with no
    // instance it is dropped.
    if (RemoteConfig* current = Current())
        current->_configUpdateCallback = std::move(aCallback);
}

void RemoteConfig::SetDebugKeyFor(const std::string& aKey, const std::string& aValue)
{
    DebugKeys()[aKey] = aValue;
    Korvane::A::Verbose(Korvane::A::Format("Set debug key `{0}` for `{1}` test.", aValue, aKey), kTag);
}

void RemoteConfig::ClearDebugKeys()
{
    DebugKeys().clear();
}

RemoteConfig::ConfigItem RemoteConfig::GetConfigItemFor(const std::string& aKey)
{
    RemoteConfig* current = Current();
    if (current == nullptr)
        return {};
    for (const ConfigItem& item : current->configs)
        if (item.name == aKey)
            return item;
    Korvane::A::Error(Korvane::A::Format("Can't find `{0}` test! ({1})", aKey, -1), kTag, current);
    // An unknown key gives an empty row, whose kind is ABTest, so GetConfigFor warns as well and
    // GetDecisionFor ends with null.
    return {};
}

std::string RemoteConfig::GetConfigFor(const std::string& aKey)
{
    const ConfigItem item = GetConfigItemFor(aKey);
    // A row of the wrong kind only causes a warning; its value is still returned.
    if (item.kind != Kind::Config)
        Korvane::A::Warning(Korvane::A::Format("Requesting `{0}` as config value but it's a `{1}` value.",
                                               aKey, KindName(item.kind)),
                            kTag);
    if (Sdk().IsRemoteConfigsReady())
        return Sdk().GetRemoteConfigsValueAsString(aKey, item.defaultValue);
    const auto debug = DebugKeys().find(aKey);
    return debug != DebugKeys().end() ? debug->second : item.defaultValue;
}

void RemoteConfig::GetConfigFor(const std::string& aKey, char aSeparator, std::span<std::string> aResult)
{
    const std::string value = GetConfigFor(aKey);
    const std::vector<std::string> pieces = Split(value, aSeparator);
    if (!LengthMatches(pieces, aResult.size(), value))
        return;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        aResult[i] = pieces[i];
}

int RemoteConfig::GetConfigAsIntFor(const std::string& aKey)
{
    int value = -1;
    // The text "-1" gives the same result as text that does not parse.
    return TryParseInt(GetConfigFor(aKey), value) ? value : -1;
}

void RemoteConfig::GetConfigAsIntFor(const std::string& aKey, char aSeparator, std::span<int> aResult)
{
    const std::string value = GetConfigFor(aKey);
    const std::vector<std::string> pieces = Split(value, aSeparator);
    if (!LengthMatches(pieces, aResult.size(), value))
        return;
    // Pieces are parsed one by one: "1/x" read into the seeds 0 and 25 gives 1 and 25.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        TryParseInt(pieces[i], aResult[i]);
}

std::string RemoteConfig::GetKeyFor(const std::string& aKey)
{
    const ConfigItem item = GetConfigItemFor(aKey);
    // Later sources overwrite earlier ones: with "A" as the default, "B" from the server and "C"
    // as the debug key, the result is "C".
    std::string key = item.defaultValue;
    if (Sdk().IsRemoteConfigsReady())
        key = Sdk().GetRemoteConfigsValueAsString(aKey, item.defaultValue);
    const auto debug = DebugKeys().find(aKey);
    if (debug != DebugKeys().end())
        key = debug->second;
    return key;
}

std::vector<std::string> RemoteConfig::GetKeysFor(const std::string& aKey)
{
    std::vector<std::string> keys;
    if (!IsInitialized())
        return keys;
    // The row is a temporary copy; binding the loop to its data member keeps the whole copy alive
    // until the loop ends.
    for (const DecisionItem& decision : GetConfigItemFor(aKey).decisions)
        keys.push_back(decision.key);
    return keys;
}

Decision* RemoteConfig::GetDecisionFor(const std::string& aKey)
{
    if (!IsInitialized())
        return nullptr;
    const ConfigItem item = GetConfigItemFor(aKey);
    if (item.kind != Kind::ABTest)
    {
        Korvane::A::Warning(Korvane::A::Format("Requesting `{0}` as ABTest value but it's a `{1}` value.",
                                               aKey, KindName(item.kind)),
                            kTag);
        return nullptr;
    }
    std::string selected = item.defaultValue;
    if (Sdk().IsRemoteConfigsReady())
        selected = Sdk().GetRemoteConfigsValueAsString(aKey, item.defaultValue);
    const auto debug = DebugKeys().find(aKey);
    const bool byDebug = debug != DebugKeys().end();
    if (byDebug)
        selected = debug->second;
    Korvane::A::Verbose("Select decision `" + selected + (byDebug ? "` by debug key." : "`."), kTag);
    // The pointer leads into the local copy item, so it must not leave this method; only the
    // decision is handed out.
    auto find = [&item](const std::string& aDecisionKey) -> const DecisionItem*
    {
        for (const DecisionItem& decision : item.decisions)
            if (decision.key == aDecisionKey)
                return &decision;
        return nullptr;
    };
    if (const DecisionItem* found = find(selected))
        return found->decision;
    Korvane::A::Warning("Can't find `" + selected + "` decision! Try to select default decision.", kTag);
    // For example, a server answer "C" that the row does not list falls back to the default "A";
    // null is returned when the default is not listed either.
    if (const DecisionItem* fallback = find(item.defaultValue))
    {
        Korvane::A::Verbose("Selected default `" + item.defaultValue + "` decision.", kTag);
        return fallback->decision;
    }
    return nullptr;
}
} // namespace Verdalune
