/*
 * Forwards events and user properties to the shared SDK instance once Initialize has set _isReady.
 * Calls made before that are dropped, not queued. Events with properties are first flattened by
 * EventId, and the name-and-value form goes through the list form, so both give the same id.
 */
#include "game/services/DesignEventsAdapter.h"

#include "framework/log/A.h"
#include "framework/utils/KorRandom.h"
#include "platform/analytics/DesignEventsSdk.h"

namespace Verdalune
{
namespace
{
Platform::DesignEventsSdk& Sdk()
{
    return Platform::DesignEventsSdk::Instance();
}
} // namespace

std::int64_t DesignEventsAdapter::SessionId() const
{
    return Korvane::KorRandom::Range(1000, 9998);
}

void DesignEventsAdapter::Initialize()
{
    // No app-tracking authorisation to ask for on these platforms: the service starts at once.
    Sdk().Initialize();
    _isReady = true;
}

std::string DesignEventsAdapter::EventId(const std::string& aEvent, const StatsProperties& aProperties)
{
    // The first colon is added even without properties, so an empty list gives "LevelStarted:",
    // while level 7 and mode hard give "LevelStarted:level7:modehard".
    std::string id = aEvent + ":";
    for (std::size_t i = 0; i < aProperties.size(); ++i)
        id += (i > 0 ? ":" : "") + aProperties[i].first + aProperties[i].second;
    return id;
}

void DesignEventsAdapter::Track(const std::string& aEvent)
{
    if (_isReady)
        Sdk().AddDesignEvent(aEvent);
}

void DesignEventsAdapter::Track(const std::string& aEvent, const std::string& aName,
                                const std::string& aValue)
{
    Track(aEvent, StatsProperties{{aName, aValue}});
}

void DesignEventsAdapter::Track(const std::string& aEvent, const StatsProperties& aProperties)
{
    if (_isReady)
        Sdk().AddDesignEvent(EventId(aEvent, aProperties));
}

void DesignEventsAdapter::SetUserProperty(const std::string& aKey, const std::string& aValue)
{
    if (!_isReady)
        return;
    // Only these one-character keys reach the digit arithmetic below, where "2" gives dimension 2.
    if (aKey == "1" || aKey == "2" || aKey == "3")
        Sdk().SetCustomDimension(aKey[0] - '0', aValue);
    else
        Korvane::A::Warning("Dimension `" + aKey + "` not available!", _adapterName);
}
} // namespace Verdalune
