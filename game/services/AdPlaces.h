#pragma once

#include "platform/scene/TypeInfo.h"

#include <string>

namespace Verdalune
{
/// Where an interstitial is shown.
enum class InterPlace
{
    LevelBetween = 0,
    LevelFail = 1,
    LevelRestart = 2
};

/// Where a rewarded video is offered.
enum class RewardPlace
{
    LobbyReroll = 0,
    LobbyEpic = 1,
    DebriefingCoins = 2,
    DebriefingBonusUnlock = 3,
    FailSkipLevel = 4
};

/// Analytics events of ad activity; the member's name is the event name.
enum class AdId
{
    AdBannerClick = 0,
    AdBannerError = 1,
    AdRewardShow = 2,
    AdRewardClick = 3,
    AdRewardError = 4,
    AdInterError = 5,
    AdInterShow = 6,
    AdInterClick = 7
};

/// The ad network's place names; a value outside the table gives the empty string.
struct InterPlaceTo
{
    static std::string String(InterPlace aPlace);
};

struct RewardPlaceTo
{
    static std::string String(RewardPlace aPlace);
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::InterPlace, "InterPlace", {"LevelBetween", 0}, {"LevelFail", 1}, {"LevelRestart", 2})
PLATFORM_ENUM(Verdalune::RewardPlace, "RewardPlace", {"LobbyReroll", 0}, {"LobbyEpic", 1},
              {"DebriefingCoins", 2}, {"DebriefingBonusUnlock", 3}, {"FailSkipLevel", 4})
PLATFORM_ENUM(Verdalune::AdId, "AdId", {"AdBannerClick", 0}, {"AdBannerError", 1}, {"AdRewardShow", 2},
              {"AdRewardClick", 3}, {"AdRewardError", 4}, {"AdInterError", 5}, {"AdInterShow", 6},
              {"AdInterClick", 7})
