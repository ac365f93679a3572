#include "game/services/AdBanner.h"

#include "framework/log/A.h"
#include "game/services/AdWrapper.h"

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[AdBanner]";
} // namespace

AdBanner::AdBanner(AdWrapper* aWrapper) : _wrapper(aWrapper)
{
    Korvane::A::Verbose("Initialized.", kTag);
}

AdBanner* AdBanner::Show()
{
    // The wrapper's rewarded switch decides about the banner's line too, as it always has.
    if (_wrapper == nullptr || !_wrapper->hideRewarded)
        Korvane::A::Verbose("Show.", kTag);
    return this;
}

AdBanner* AdBanner::Hide()
{
    Korvane::A::Verbose("Hide.", kTag);
    _isBackgroundExists = false;
    return this;
}
} // namespace Verdalune
