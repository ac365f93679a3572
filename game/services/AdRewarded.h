#pragma once

#include "framework/utils/KorEnum.h"

#include <functional>
#include <string>

namespace Verdalune
{
/// The rewarded video. No ad network is connected: it is never ready, never pays out and its
/// callbacks never run; requesting and showing write log lines.
class AdRewarded
{
public:
    using RewardedDelegate = std::function<void()>;

    AdRewarded();

    bool IsReady() const { return false; }
    bool IsGotReward() const { return _isRewardedSuccess; }
    void Request(bool aForce);

    template <class E>
    requires std::is_enum_v<E> AdRewarded* Show(E aPlace)
    {
        return Show(Korvane::KorEnum<E>::ToString(aPlace));
    }
    AdRewarded* Show(const std::string& aPlaceName);
    AdRewarded* Show() { return Show(std::string("Unnamed")); }
    const std::string& PlaceName() const { return _placeName; }

    AdRewarded* OnReady(RewardedDelegate aCallback);
    AdRewarded* OnOpened(RewardedDelegate aCallback);
    AdRewarded* OnClosed(RewardedDelegate aCallback);
    AdRewarded* OnSuccess(RewardedDelegate aCallback);
    AdRewarded* OnFailure(RewardedDelegate aCallback);
    AdRewarded* OnClick(RewardedDelegate aCallback);
    AdRewarded* ClearCallbacks();
    /// How many of the six callbacks are stored.
    int CallbackCount() const;

private:
    std::string _placeName;
    bool _isRewardedSuccess = false;
    RewardedDelegate _readyCallback;
    RewardedDelegate _openedCallback;
    RewardedDelegate _closedCallback;
    RewardedDelegate _successCallback;
    RewardedDelegate _clickCallback;
    RewardedDelegate _failureCallback;
};
} // namespace Verdalune
