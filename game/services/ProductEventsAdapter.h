#pragma once

#include "game/services/IAdapter.h"

namespace Verdalune
{
/// Translates the game's events for the event analytics service: the event's name with a map of
/// its properties; user properties are set once. Does nothing until initialised.
class ProductEventsAdapter : public IAdapter, public ITracker, public IUserProperty
{
public:
    AdapterId Id() const override { return AdapterId::EventAnalytics; }
    bool IsReady() const override { return _isReady; }
    std::int64_t SessionId() const override;
    std::string DeviceId() const override;
    /// Initialises the service with the settings' key; a failure is logged as a warning and the
    /// adapter stays not ready.
    void Initialize() override;

    void Track(const std::string& aEvent) override;
    void Track(const std::string& aEvent, const std::string& aName, const std::string& aValue) override;
    void Track(const std::string& aEvent, const StatsProperties& aProperties) override;
    void SetUserProperty(const std::string& aKey, const std::string& aValue) override;

private:
    bool _isReady = false;
};
} // namespace Verdalune
