/*
 * Passes events and user properties to the event analytics SDK, with _isReady as the gate for each
 * of them. Initialize reads the settings from StatsWrapper and opens that gate; until then events
 * are dropped rather than kept for later. Before that the session id is a random number and the
 * device id a fixed text.
 */
#include "game/services/ProductEventsAdapter.h"

#include "framework/log/A.h"
#include "framework/utils/KorRandom.h"
#include "game/services/StatsSettings.h"
#include "game/services/StatsWrapper.h"
#include "platform/analytics/EventAnalyticsSdk.h"

#include <exception>
#include <stdexcept>

namespace Verdalune
{
namespace
{
Platform::EventAnalyticsSdk& Sdk()
{
    return Platform::EventAnalyticsSdk::Instance();
}
} // namespace

std::int64_t ProductEventsAdapter::SessionId() const
{
    return _isReady ? Sdk().SessionId() : Korvane::KorRandom::Range(1000, 9998);
}

std::string ProductEventsAdapter::DeviceId() const
{
    return _isReady ? Sdk().DeviceId() : "<Undefined>";
}

void ProductEventsAdapter::Initialize()
{
    try
    {
        const StatsSettings* settings = StatsWrapper::Settings();
        // Thrown and caught within this method, so missing settings and a standard exception from
        // the SDK take the same path to the warning.
        if (settings == nullptr)
            throw std::runtime_error(
                "The event analytics service has no settings (Verdalune/StatsSettings).");
        Sdk().SetLogging(settings->debugMode);
        Sdk().Initialize(settings->apiKey);
        // Set last, so an exception in any step above leaves the adapter not ready.
        _isReady = true;
    }
    catch (const std::exception& e)
    {
        Korvane::A::Warning(e.what());
    }
}

void ProductEventsAdapter::Track(const std::string& aEvent)
{
    if (_isReady)
        Sdk().LogEvent(aEvent);
}

void ProductEventsAdapter::Track(const std::string& aEvent, const std::string& aName,
                                 const std::string& aValue)
{
    Track(aEvent, StatsProperties{{aName, aValue}});
}

void ProductEventsAdapter::Track(const std::string& aEvent, const StatsProperties& aProperties)
{
    if (_isReady)
        Sdk().LogEvent(aEvent, aProperties);
}

void ProductEventsAdapter::SetUserProperty(const std::string& aKey, const std::string& aValue)
{
    if (_isReady)
        Sdk().SetUserPropertyOnce(aKey, aValue);
}
} // namespace Verdalune
