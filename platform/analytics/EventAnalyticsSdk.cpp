/*
 * Turns named events and set-once user properties into compact JSON and queues them on the current
 * AnalyticsTransport under one source name. Initialize has to succeed first, which takes a key and
 * a started transport; until then both recording methods return without effect. The session and
 * device ids are read from the transport whether or not Initialize has run.
 */
#include "platform/analytics/EventAnalyticsSdk.h"

#include "platform/analytics/AnalyticsTransport.h"
#include "platform/log/EngineLog.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Platform
{
namespace
{
constexpr const char* kSource = "events";

std::string Dump(const nlohmann::ordered_json& aJson)
{
    // An indent of -1 keeps the text on one line. With the replace handler, invalid UTF-8 in a
    // name or value becomes U+FFFD; the default handler would throw out of the recording call.
    return aJson.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
} // namespace

EventAnalyticsSdk& EventAnalyticsSdk::Instance()
{
    static EventAnalyticsSdk sdk;
    return sdk;
}

void EventAnalyticsSdk::Initialize(const std::string& aApiKey)
{
    if (aApiKey.empty())
        throw std::invalid_argument("EventAnalyticsSdk: no API key is set (StatsSettings.apiKey is empty).");
    AnalyticsTransport& transport = AnalyticsTransport::Current();
    if (!transport.IsStarted())
        throw std::invalid_argument("EventAnalyticsSdk: the analytics transport is not started.");
    transport.SetApiKey(aApiKey);
    _initialized = true;
}

void EventAnalyticsSdk::LogEvent(const std::string& aName, const Properties& aProperties)
{
    if (!_initialized)
        return;
    nlohmann::ordered_json data;
    data["name"] = aName;
    // Starts as an object so that an event without properties is recorded with {} rather than
    // null.
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    for (const auto& [name, value] : aProperties)
        properties[name] = value;
    data["properties"] = std::move(properties);
    const std::string text = Dump(data);
    AnalyticsTransport::Current().Enqueue(kSource, "event", text);
    if (_logging)
        EngineLog::Debug("[EventAnalytics] Event " + text);
}

void EventAnalyticsSdk::SetUserPropertyOnce(const std::string& aKey, const std::string& aValue)
{
    if (!_initialized)
        return;
    nlohmann::ordered_json data;
    data["key"] = aKey;
    data["value"] = aValue;
    const std::string text = Dump(data);
    AnalyticsTransport::Current().Enqueue(kSource, "user_property_once", text);
    if (_logging)
        EngineLog::Debug("[EventAnalytics] User property " + text);
}

std::int64_t EventAnalyticsSdk::SessionId() const
{
    // stoll throws on text that doesn't start with a number or is out of range; both give 0.
    try
    {
        return std::stoll(AnalyticsTransport::Current().SessionId());
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

std::string EventAnalyticsSdk::DeviceId() const
{
    return AnalyticsTransport::Current().DeviceId();
}

void EventAnalyticsSdk::Reset()
{
    _initialized = false;
    _logging = false;
}
} // namespace Platform
