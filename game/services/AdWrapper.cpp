/*
 * Owns the banner, rewarded and interstitial objects and gives static access to them. Awake makes
 * the component the current instance, copies the delay settings, builds the three objects and then
 * raises EventReady; OnDestroy undoes only part of this, and Reset clears all the static state. Ad
 * events pass through TrackEvent or TrackCode to StatsWrapper, provided the settings allow
 * tracking. Application pauses are passed on through EventPause.
 */
#include "game/services/AdWrapper.h"

#include "framework/log/A.h"
#include "game/services/AdBanner.h"
#include "game/services/AdInterstitial.h"
#include "game/services/AdRewarded.h"
#include "game/services/AdSettings.h"
#include "game/services/StatsWrapper.h"
#include "platform/app/AppPause.h"
#include "platform/assets/Assets.h"

#include <exception>

PLATFORM_DEFINE_TYPE(Verdalune::AdWrapper, "AdWrapper", PLATFORM_FIELD(hideRewarded),
                     PLATFORM_FIELD(hideBanner), PLATFORM_FIELD(hideInterstitial))

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[AdWrapper]";
} // namespace

std::unique_ptr<AdBanner> AdWrapper::_banner;
std::unique_ptr<AdRewarded> AdWrapper::_rewarded;
std::unique_ptr<AdInterstitial> AdWrapper::_interstitial;

AdBanner* AdWrapper::Banner()
{
    // Assert takes the failure condition, not the expected one: it reports when the banner is
    // null.
    Korvane::A::Assert(_banner == nullptr, "Banner not initialized!", kTag, nullptr, true);
    return _banner.get();
}

AdRewarded* AdWrapper::Rewarded()
{
    Korvane::A::Assert(_rewarded == nullptr, "Rewarded not initialized!", kTag, nullptr, true);
    return _rewarded.get();
}

AdInterstitial* AdWrapper::Interstitial()
{
    Korvane::A::Assert(_interstitial == nullptr, "Interstitial not initialized!", kTag, nullptr, true);
    return _interstitial.get();
}

const AdSettings* AdWrapper::Settings()
{
    const AdSettings* settings = nullptr;
    try
    {
        settings = Platform::Assets::Load<AdSettings>(SettingsPath);
    }
    catch (const std::exception& e)
    {
        // A failed load is logged and leaves settings null, so callers must test the result.
        Korvane::A::Error(Korvane::A::Format("Error getting Settings: {0}", e.what()), kTag);
    }
    Korvane::A::Assert(settings == nullptr, "Can't load AdSettings!", kTag, nullptr, true);
    return settings;
}

bool AdWrapper::IsReady()
{
    if (!_isReady)
        Korvane::A::Warning("Not ready yet!", kTag);
    return _isReady;
}

void AdWrapper::Reset()
{
    _instance = nullptr;
    _isReady = false;
    _banner.reset();
    _rewarded.reset();
    _interstitial.reset();
    // These two values match the defaults in AdSettings, and they stay in force when Awake finds
    // no settings.
    _isUseDelayBetweenInterstitials = false;
    _delayBetweenInterstitials = 25;
    EventReady.Clear();
}

void AdWrapper::Awake()
{
    // The listener captures this, so OnDestroy has to remove it before the component goes away.
    _pauseListener = Platform::AppPause::AddListener([this](bool aPaused) { OnApplicationPause(aPaused); });
    _instance = this;
    _isReady = true;
    if (const AdSettings* settings = Settings())
    {
        _isUseDelayBetweenInterstitials = settings->isUseDelayBetweenInterstitials;
        _delayBetweenInterstitials = settings->delayBetweenInterstitials;
    }
    // A later Awake replaces these objects and destroys the old ones, so pointers from Rewarded()
    // or Interstitial() shouldn't be kept across it.
    _interstitial = std::make_unique<AdInterstitial>();
    _rewarded = std::make_unique<AdRewarded>();
    _banner = std::make_unique<AdBanner>(this);
    _banner->Show();
    // Raised last, so that listeners already find the instance, the delay settings and all three
    // ad objects in place.
    EventReady.Raise();
}

void AdWrapper::OnDestroy()
{
    Platform::AppPause::RemoveListener(_pauseListener);
    _pauseListener = 0;
    // If another wrapper has since become the instance, the static state belongs to it, and an
    // older one being destroyed must leave it alone.
    if (_instance != this)
        return;
    // The banner points back at this wrapper; it goes with it.
    _banner.reset();
    _instance = nullptr;
    _isReady = false;
}

void AdWrapper::OnApplicationPause(bool aPaused)
{
    EventPause.Raise(aPaused);
    Korvane::A::Verbose(Korvane::A::Format("Application Pause: {0}", aPaused ? "True" : "False"), kTag, this);
}

std::string AdWrapper::BannerKey() const
{
    const AdSettings* settings = Settings();
    return settings != nullptr ? settings->android.banner : std::string();
}

std::string AdWrapper::InterstitialKey() const
{
    const AdSettings* settings = Settings();
    return settings != nullptr ? settings->android.interstitial : std::string();
}

std::string AdWrapper::RewardedKey() const
{
    const AdSettings* settings = Settings();
    return settings != nullptr ? settings->android.rewarded : std::string();
}

bool AdWrapper::TrackStats()
{
    // Missing settings count as tracking switched off, so events are dropped.
    const AdSettings* settings = Settings();
    return settings != nullptr && settings->trackStats;
}

void AdWrapper::TrackEvent(const std::string& aEvent)
{
    if (TrackStats())
        StatsWrapper::TrackEvent(aEvent);
}

void AdWrapper::TrackEvent(const std::string& aEvent, const std::string& aKey, const std::string& aValue)
{
    if (TrackStats())
        StatsWrapper::TrackEvent(aEvent, aKey, aValue);
}

void AdWrapper::TrackCode(const std::string& aEvent, int aCode, const std::string& aPlaceName)
{
    // The code is sent as text: code 3 at place LevelFail becomes the properties code "3" and
    // place "LevelFail".
    if (TrackStats())
        StatsWrapper::TrackEvent(aEvent,
                                 StatsProperties{{"code", std::to_string(aCode)}, {"place", aPlaceName}});
}
} // namespace Verdalune
