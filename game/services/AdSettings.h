#pragma once

#include "platform/scene/DataAsset.h"

#include <string>

namespace Verdalune
{
/// The advertising settings ("Verdalune/AdSettings").
class AdSettings : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(AdSettings, Platform::DataAsset)

public:
    /// The ad-unit identifiers of one platform.
    struct PlatformKey
    {
        PLATFORM_STRUCT(PlatformKey)

        std::string rewarded;
        std::string interstitial;
        std::string banner;
    };

    /// The ad network SDK's debug switch (no network is connected).
    bool debugModeAdSdk = false;
    /// Whether ad events are passed to analytics.
    bool trackStats = true;
    std::string sdkKey;
    PlatformKey ios;
    PlatformKey android;
    bool isUseDelayBetweenInterstitials = false;
    /// Seconds.
    float delayBetweenInterstitials = 25;
};
} // namespace Verdalune
