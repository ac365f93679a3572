/*
 * Registers the settings fields with the type system and attaches a range to two of them: 1 to
 * 1000000 for maxQueuedEvents and 1 to 10000 for batchSize.
 */
#include "game/services/StatsSettings.h"

PLATFORM_DEFINE_TYPE(Verdalune::StatsSettings, "StatsSettings", PLATFORM_FIELD(apiKey),
                     PLATFORM_FIELD(debugMode), PLATFORM_FIELD(endpoint), PLATFORM_FIELD(remoteConfigSource),
                     PLATFORM_FIELD(maxQueuedEvents).Range(1, 1000000),
                     PLATFORM_FIELD(batchSize).Range(1, 10000), PLATFORM_FIELD(retryBaseSeconds),
                     PLATFORM_FIELD(retryCapSeconds), PLATFORM_FIELD(requestTimeoutSeconds))
