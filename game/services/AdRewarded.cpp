/*
 * Keeps the state of the rewarded video: the last place shown, the reward flag and six optional
 * callbacks. The setters and Show return the object, so a caller can chain them; storing a
 * callback replaces the earlier one of that kind.
 */
#include "game/services/AdRewarded.h"

#include "framework/log/A.h"

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[AdRewarded]";
} // namespace

AdRewarded::AdRewarded()
{
    Korvane::A::Verbose("Initialized.", kTag);
    // Request only logs, so calling it here starts no work that could reach the half-built object.
    Request(true);
}

void AdRewarded::Request(bool aForce)
{
    Korvane::A::Verbose(Korvane::A::Format("Request, isForce: {0}", aForce ? "True" : "False"), kTag);
}

AdRewarded* AdRewarded::Show(const std::string& aPlaceName)
{
    // Cleared at each Show, so that IsGotReward can't report a reward from an earlier one.
    _isRewardedSuccess = false;
    _placeName = aPlaceName;
    Korvane::A::Verbose("Show on `" + _placeName + "`.", kTag);
    return this;
}

AdRewarded* AdRewarded::OnReady(RewardedDelegate aCallback)
{
    _readyCallback = std::move(aCallback);
    return this;
}

AdRewarded* AdRewarded::OnOpened(RewardedDelegate aCallback)
{
    _openedCallback = std::move(aCallback);
    return this;
}

AdRewarded* AdRewarded::OnClosed(RewardedDelegate aCallback)
{
    _closedCallback = std::move(aCallback);
    return this;
}

AdRewarded* AdRewarded::OnSuccess(RewardedDelegate aCallback)
{
    _successCallback = std::move(aCallback);
    return this;
}

AdRewarded* AdRewarded::OnFailure(RewardedDelegate aCallback)
{
    _failureCallback = std::move(aCallback);
    return this;
}

AdRewarded* AdRewarded::OnClick(RewardedDelegate aCallback)
{
    _clickCallback = std::move(aCallback);
    return this;
}

AdRewarded* AdRewarded::ClearCallbacks()
{
    // Walks the members by address so that the assignment empties the members themselves; a
    // callback added to the class must join this list and the one in CallbackCount.
    for (RewardedDelegate* callback : {&_readyCallback, &_openedCallback, &_closedCallback, &_successCallback,
                                       &_clickCallback, &_failureCallback})
        *callback = nullptr;
    return this;
}

int AdRewarded::CallbackCount() const
{
    int count = 0;
    // An empty std::function converts to false and adds nothing: with only OnReady and OnClosed
    // set the count is 2, and passing null to OnClosed brings it to 1.
    for (const RewardedDelegate* callback : {&_readyCallback, &_openedCallback, &_closedCallback,
                                             &_successCallback, &_clickCallback, &_failureCallback})
        count += *callback ? 1 : 0;
    return count;
}
} // namespace Verdalune
