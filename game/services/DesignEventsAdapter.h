#pragma once

#include "game/services/IAdapter.h"

#include <string>

namespace Verdalune
{
/// Translates the game's events for the design-event service: one flat string per event, the
/// properties appended as ":<name><value>" ("LevelStarted:level7"); the user properties "1", "2"
/// and "3" set its custom dimensions.
class DesignEventsAdapter : public IAdapter, public ITracker, public IUserProperty
{
public:
    AdapterId Id() const override { return AdapterId::DesignAnalytics; }
    bool IsReady() const override { return _isReady; }
    std::int64_t SessionId() const override;
    std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override;

    void Track(const std::string& aEvent) override;
    void Track(const std::string& aEvent, const std::string& aName, const std::string& aValue) override;
    void Track(const std::string& aEvent, const StatsProperties& aProperties) override;
    void SetUserProperty(const std::string& aKey, const std::string& aValue) override;

    /// The design-event id of an event with properties.
    static std::string EventId(const std::string& aEvent, const StatsProperties& aProperties);

private:
    bool _isReady = false;
    std::string _adapterName = "[DesignEventsAdapter]";
};
} // namespace Verdalune
