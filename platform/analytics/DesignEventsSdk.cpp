/*
 * Sends design events to AnalyticsTransport as JSON and serves remote configuration values as
 * strings. Initialize requests the configuration once, from a URL or a file, and
 * ReceiveRemoteConfigs only parks the text. Update, run by a frame hook, parses it, swaps the
 * values in and calls the listeners. The source must therefore be set before Initialize, and
 * lookups return the caller's default until a valid document has been taken in.
 */
#include "platform/analytics/DesignEventsSdk.h"

#include "platform/analytics/AnalyticsTransport.h"
#include "platform/app/FrameHooks.h"
#include "platform/log/EngineLog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Platform
{
namespace
{
constexpr long kRemoteTimeoutMs = 10000;

bool IsUrl(const std::string& aSource)
{
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // It is case-sensitive; other text is treated as a file path.
    return aSource.rfind("http://", 0) == 0 || aSource.rfind("https://", 0) == 0;
}
} // namespace

DesignEventsSdk& DesignEventsSdk::Instance()
{
    static DesignEventsSdk sdk;
    return sdk;
}

void DesignEventsSdk::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    _hookId = FrameHooks::Add(FrameStage::Advance, [this] { Update(); });
    if (_remoteSource.empty())
        return;
    const std::string source = _remoteSource;
    if (IsUrl(source))
    {
        // The transport's Update polls this client, so the answer depends on the transport being
        // driven as well.
        AnalyticsTransport::Current().Http().Get(
            source, kRemoteTimeoutMs,
            [this, source](const HttpClient::Response& aResponse)
            {
                if (aResponse.IsSuccess())
                    ReceiveRemoteConfigs(aResponse.body, source);
                else
                    EngineLog::Warning("[RemoteConfig] The remote configuration could not be fetched from `" +
                                       source + "` (" +
                                       (aResponse.error.empty() ? "HTTP " + std::to_string(aResponse.status)
                                                                : aResponse.error) +
                                       "); the defaults stay.");
            });
        return;
    }
    std::ifstream file(source, std::ios::binary);
    if (!file)
    {
        EngineLog::Warning("[RemoteConfig] The remote configuration file `" + source +
                           "` could not be read; the defaults stay.");
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    ReceiveRemoteConfigs(text.str(), source);
}

// Holds one arrival: a second text before the next Update replaces the first.
void DesignEventsSdk::ReceiveRemoteConfigs(std::string aText, std::string aSource)
{
    _arrivedText = std::move(aText);
    _arrivedSource = std::move(aSource);
    _hasArrival = true;
}

void DesignEventsSdk::AddDesignEvent(const std::string& aEventId)
{
    if (!_initialized)
        return;
    // The ordered type keeps insertion order, so event_id comes first. Dimension slots 1 to 3
    // follow as custom_01 to custom_03, and empty ones are left out.
    nlohmann::ordered_json data;
    data["event_id"] = aEventId;
    for (int i = 0; i < 3; ++i)
        if (!_dimensions[i].empty())
            data["custom_0" + std::to_string(i + 1)] = _dimensions[i];
    AnalyticsTransport::Current().Enqueue(
        "design", "design", data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

bool DesignEventsSdk::SetCustomDimension(int aSlot, const std::string& aValue)
{
    // Slots count from 1, the array from 0. An empty value clears the slot for later events.
    if (aSlot < 1 || aSlot > 3)
        return false;
    _dimensions[aSlot - 1] = aValue;
    return true;
}

std::string DesignEventsSdk::GetRemoteConfigsValueAsString(const std::string& aKey,
                                                           const std::string& aDefault) const
{
    const auto found = _remoteValues.find(aKey);
    return found != _remoteValues.end() ? found->second : aDefault;
}

std::string DesignEventsSdk::GetRemoteConfigsContentAsString() const
{
    // Starts as an object so that no values give {} and not null.
    nlohmann::ordered_json content = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _remoteValues)
        content[key] = value;
    return content.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A listener added after the values arrived is not called for them, only for the next valid
// document.
int DesignEventsSdk::AddRemoteConfigsListener(RemoteConfigsDelegate aListener)
{
    const int id = _nextListenerId++;
    _listeners.emplace(id, std::move(aListener));
    return id;
}

void DesignEventsSdk::RemoveRemoteConfigsListener(int aId)
{
    _listeners.erase(aId);
}

void DesignEventsSdk::Update()
{
    if (!_hasArrival)
        return;
    // Cleared before parsing, so an invalid document isn't tried again every frame and a text that
    // a listener delivers waits for the next Update.
    _hasArrival = false;
    // Checked here rather than on arrival, once every key of the game is known.
    RemoteConfigDocument document = RemoteConfigDocument::Parse(_arrivedText, _expectedKeys, _arrivedSource);
    _arrivedText.clear();
    if (!document.valid)
        return;
    // Replaces the whole set: a key absent from the new document falls back to its default. An
    // invalid document has already returned, leaving the old values in force.
    _remoteValues = std::move(document.values);
    _remoteReady = true;
    // A listener may remove itself (or another) while being called.
    auto listeners = _listeners;
    // Walks the copy but asks the live map before each call, so a listener removed by an earlier
    // one is skipped and one added meanwhile waits.
    for (auto& [id, listener] : listeners)
        if (_listeners.count(id) != 0)
            listener();
}

void DesignEventsSdk::Reset()
{
    // The hook's lambda would go on calling Update on this object, and the assignment below wipes
    // the id needed to remove it.
    if (_hookId != 0)
        FrameHooks::Remove(_hookId);
    *this = DesignEventsSdk();
}
} // namespace Platform
