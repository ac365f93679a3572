#pragma once

#include "game/services/TrackId.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Verdalune
{
/// Event properties as (name, value) pairs, in the caller's order.
using StatsProperties = std::vector<std::pair<std::string, std::string>>;

/// One analytics back-end behind StatsWrapper. An adapter also implements the capability
/// interfaces below that its service offers; events arrive by their names.
class IAdapter
{
public:
    virtual ~IAdapter() = default;
    virtual AdapterId Id() const = 0;
    virtual bool IsReady() const = 0;
    virtual std::int64_t SessionId() const = 0;
    virtual std::string DeviceId() const = 0;
    virtual void Initialize() = 0;
};

class ITracker
{
public:
    virtual ~ITracker() = default;
    virtual void Track(const std::string& aEvent) = 0;
    virtual void Track(const std::string& aEvent, const std::string& aName, const std::string& aValue) = 0;
    virtual void Track(const std::string& aEvent, const StatsProperties& aProperties) = 0;
};

class ICurrencyTracker
{
public:
    virtual ~ICurrencyTracker() = default;
    virtual void Spent(const std::string& aItemName, int aCost, const std::string& aCurrency) = 0;
};

class IUserProperty
{
public:
    virtual ~IUserProperty() = default;
    virtual void SetUserProperty(const std::string& aKey, const std::string& aValue) = 0;
};
} // namespace Verdalune
