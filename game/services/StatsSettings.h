#pragma once

#include "platform/scene/DataAsset.h"

#include <string>

namespace Verdalune
{
/// The analytics settings ("Verdalune/StatsSettings"). The API key lives here and nowhere else:
/// it is never written to the log or to another file.
class StatsSettings : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(StatsSettings, Platform::DataAsset)

public:
    /// The event analytics service's key.
    std::string apiKey;
    /// Switches the event analytics service's own log lines.
    bool debugMode = false;
    /// Where batches of events are posted (http or https); empty: they stay in the outbox.
    std::string endpoint;
    /// Where the remote configuration comes from: an http(s) URL or a file; empty: none.
    std::string remoteConfigSource;
    /// The outbox keeps at most this many events; the oldest go first.
    int maxQueuedEvents = 5000;
    int batchSize = 50;
    float retryBaseSeconds = 1;
    float retryCapSeconds = 60;
    float requestTimeoutSeconds = 10;
};
} // namespace Verdalune
