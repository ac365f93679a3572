#pragma once

#include "framework/utils/KorEnum.h"

#include <functional>
#include <string>

namespace Verdalune
{
/// The interstitial. No ad network is connected: it is never ready and its callbacks never run;
/// showing only remembers the place and writes a log line.
class AdInterstitial
{
public:
    using InterstitialDelegate = std::function<void()>;

    AdInterstitial();

    bool IsReady() const { return false; }
    void Request(bool /*aForce*/) {}
    /// Remembers now (real time since start) as the last interstitial's time.
    AdInterstitial* ResetInterval();
    float LastInterstitialTime() const { return _lastInterstitialTime; }

    template <class E>
    requires std::is_enum_v<E> AdInterstitial* Show(E aPlace)
    {
        return Show(Korvane::KorEnum<E>::ToString(aPlace));
    }
    AdInterstitial* Show(const std::string& aPlaceName);
    AdInterstitial* Show() { return Show(std::string("Unnamed")); }
    const std::string& PlaceName() const { return _placeName; }

    AdInterstitial* OnReady(InterstitialDelegate aCallback);
    AdInterstitial* OnOpened(InterstitialDelegate aCallback);
    AdInterstitial* OnClosed(InterstitialDelegate aCallback);
    AdInterstitial* ClearCallbacks();
    bool HasReadyCallback() const { return static_cast<bool>(_readyCallback); }
    bool HasOpenedCallback() const { return static_cast<bool>(_openedCallback); }
    bool HasClosedCallback() const { return static_cast<bool>(_closedCallback); }

private:
    std::string _placeName;
    float _lastInterstitialTime = -1;
    InterstitialDelegate _readyCallback;
    InterstitialDelegate _openedCallback;
    InterstitialDelegate _closedCallback;
};
} // namespace Verdalune
