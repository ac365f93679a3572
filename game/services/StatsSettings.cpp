#include "game/services/StatsSettings.h"

PLATFORM_DEFINE_TYPE(Verdalune::StatsSettings, "StatsSettings", PLATFORM_FIELD(apiKey),
                     PLATFORM_FIELD(debugMode), PLATFORM_FIELD(endpoint), PLATFORM_FIELD(remoteConfigSource),
                     PLATFORM_FIELD(maxQueuedEvents), PLATFORM_FIELD(batchSize),
                     PLATFORM_FIELD(retryBaseSeconds), PLATFORM_FIELD(retryCapSeconds),
                     PLATFORM_FIELD(requestTimeoutSeconds))
