/*
 * Registers the advertising settings with the engine's type system. PlatformKey has a registration
 * of its own because the ios and android fields are of that type.
 */
#include "game/services/AdSettings.h"

PLATFORM_DEFINE_TYPE(Verdalune::AdSettings::PlatformKey, "PlatformKey", PLATFORM_FIELD(rewarded),
                     PLATFORM_FIELD(interstitial), PLATFORM_FIELD(banner))
PLATFORM_DEFINE_TYPE(Verdalune::AdSettings, "AdSettings", PLATFORM_FIELD(debugModeAdSdk),
                     PLATFORM_FIELD(trackStats), PLATFORM_FIELD(sdkKey), PLATFORM_FIELD(ios),
                     PLATFORM_FIELD(android), PLATFORM_FIELD(isUseDelayBetweenInterstitials),
                     PLATFORM_FIELD(delayBetweenInterstitials))
