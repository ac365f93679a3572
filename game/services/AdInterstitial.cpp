/*
 * Keeps the interstitial's place name, time stamp and three callbacks. The setters return the
 * object itself, so calls can be chained; each replaces the callback stored before it.
 */
#include "game/services/AdInterstitial.h"

#include "framework/log/A.h"
#include "platform/time/Time.h"

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[AdInterstitial]";
} // namespace

AdInterstitial::AdInterstitial()
{
    Korvane::A::Verbose("Initialized.", kTag);
}

AdInterstitial* AdInterstitial::ResetInterval()
{
    // Only this call moves the time stamp, which stays -1 until then; Show leaves it alone.
    _lastInterstitialTime = static_cast<float>(Platform::Time::UnscaledTime());
    return this;
}

AdInterstitial* AdInterstitial::Show(const std::string& aPlaceName)
{
    _placeName = aPlaceName;
    Korvane::A::Verbose("Show on `" + _placeName + "` place.", kTag);
    return this;
}

AdInterstitial* AdInterstitial::OnReady(InterstitialDelegate aCallback)
{
    _readyCallback = std::move(aCallback);
    return this;
}

AdInterstitial* AdInterstitial::OnOpened(InterstitialDelegate aCallback)
{
    _openedCallback = std::move(aCallback);
    return this;
}

AdInterstitial* AdInterstitial::OnClosed(InterstitialDelegate aCallback)
{
    _closedCallback = std::move(aCallback);
    return this;
}

AdInterstitial* AdInterstitial::ClearCallbacks()
{
    // Assigning null empties the std::function and releases whatever the callback had captured.
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    return this;
}
} // namespace Verdalune
