#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{
/// Our stand-in for an event analytics service: named events with a map of string properties,
/// and set-once user properties. Everything it records goes through AnalyticsTransport::Current().
class EventAnalyticsSdk
{
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;

    static EventAnalyticsSdk& Instance();

    /// Switches the SDK's own log lines (one debug line per call).
    void SetLogging(bool aEnabled) { _logging = aEnabled; }
    /// Throws std::invalid_argument when aApiKey is empty or the transport is not started; the
    /// message never holds the key.
    void Initialize(const std::string& aApiKey);
    bool IsInitialized() const { return _initialized; }

    /// Recorded as {"name", "properties": {name: value}} in the properties' order; a name given
    /// twice keeps its last value. Ignored before Initialize.
    void LogEvent(const std::string& aName, const Properties& aProperties = {});
    /// A user property the service keeps from the first time it is set.
    void SetUserPropertyOnce(const std::string& aKey, const std::string& aValue);

    std::int64_t SessionId() const;
    std::string DeviceId() const;

    /// Back to not initialised (tests).
    void Reset();

private:
    bool _initialized = false;
    bool _logging = false;
};
} // namespace Platform
