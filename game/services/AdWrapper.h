#pragma once

#include "framework/core/KorEvent.h"
#include "framework/utils/KorEnum.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace Verdalune
{
class AdBanner;
class AdInterstitial;
class AdRewarded;
class AdSettings;

/// The game's advertising facade: one banner, one interstitial and one rewarded video, the
/// interstitial pacing and the ad events for analytics. No ad network is connected: ads are never
/// ready, so every caller takes its no-ad path; the pacing values are still kept up to date from
/// the settings and the remote configuration, where a connected network would find them.
class AdWrapper : public Platform::Component
{
    PLATFORM_COMPONENT(AdWrapper, Platform::Component)

public:
    static constexpr const char* Version = "1.4.3";
    static constexpr const char* SettingsPath = "Verdalune/AdSettings";

    Korvane::KorEvent<bool> EventPause;
    static inline Korvane::KorEvent<> EventReady;

    bool hideRewarded = false;
    bool hideBanner = false;
    bool hideInterstitial = false;

    static AdWrapper* Current() { return _instance; }
    /// The ad objects; before a wrapper exists each asserts and gives null.
    static AdBanner* Banner();
    static AdRewarded* Rewarded();
    static AdInterstitial* Interstitial();
    /// The settings asset; null (with an assertion) when it is missing.
    static const AdSettings* Settings();
    /// Whether a wrapper exists; warns "Not ready yet!" when not.
    static bool IsReady();

    static bool IsUseDelayBetweenInterstitials() { return _isUseDelayBetweenInterstitials; }
    static void SetUseDelayBetweenInterstitials(bool aValue) { _isUseDelayBetweenInterstitials = aValue; }
    /// Seconds.
    static float DelayBetweenInterstitials() { return _delayBetweenInterstitials; }
    static void SetDelayBetweenInterstitials(float aSeconds) { _delayBetweenInterstitials = aSeconds; }

    /// The ad-unit identifiers (the android ones on every platform).
    std::string BannerKey() const;
    std::string InterstitialKey() const;
    std::string RewardedKey() const;

    /// Ad events for analytics, sent only when the settings' trackStats is set.
    template <class E>
    void Track(E aId)
    {
        TrackEvent(Korvane::KorEnum<E>::ToString(aId));
    }
    template <class E>
    void Track(E aId, const std::string& aKey, const std::string& aValue)
    {
        TrackEvent(Korvane::KorEnum<E>::ToString(aId), aKey, aValue);
    }
    /// Properties "code" and "place", in that order.
    template <class E>
    void Track(E aId, int aCode, const std::string& aPlaceName)
    {
        TrackCode(Korvane::KorEnum<E>::ToString(aId), aCode, aPlaceName);
    }

    /// The application was paused (true) or resumed; every wrapper hears the platform's pause
    /// (Platform::AppPause) from Awake to OnDestroy.
    void OnApplicationPause(bool aPaused);

    /// Forgets the ad objects and the pacing (tests).
    static void Reset();

    void Awake() override;
    void OnDestroy() override;

private:
    static bool TrackStats();
    void TrackEvent(const std::string& aEvent);
    void TrackEvent(const std::string& aEvent, const std::string& aKey, const std::string& aValue);
    void TrackCode(const std::string& aEvent, int aCode, const std::string& aPlaceName);

    int _pauseListener = 0;
    static inline AdWrapper* _instance = nullptr;
    static inline bool _isReady = false;
    static std::unique_ptr<AdBanner> _banner;
    static std::unique_ptr<AdRewarded> _rewarded;
    static std::unique_ptr<AdInterstitial> _interstitial;
    static inline bool _isUseDelayBetweenInterstitials = false;
    static inline float _delayBetweenInterstitials = 25;
};
} // namespace Verdalune
