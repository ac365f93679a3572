/*
 * Translates ad places into the ad network's names by using the enum value as an array index.
 */
#include "game/services/AdPlaces.h"

#include <array>

namespace Verdalune
{
namespace
{
template <std::size_t N>
std::string Lookup(const std::array<const char*, N>& aNames, int aValue)
{
    // The range test covers enum values made by a cast: for three names, 2 gives the last one,
    // while 3 and -1 give the empty string.
    return aValue >= 0 && static_cast<std::size_t>(aValue) < N ? aNames[static_cast<std::size_t>(aValue)]
                                                               : "";
}
} // namespace

std::string InterPlaceTo::String(InterPlace aPlace)
{
    // The order must follow InterPlace's numbers, or places get each other's names.
    static constexpr std::array<const char*, 3> names{"inter_level_between", "inter_level_fail",
                                                      "inter_level_restart"};
    return Lookup(names, static_cast<int>(aPlace));
}

std::string RewardPlaceTo::String(RewardPlace aPlace)
{
    static constexpr std::array<const char*, 5> names{
        "reward_lobby_reroll", "reward_lobby_epic", "reward_debriefing_coins",
        "reward_debriefing_bonus_unlock", "reward_fail_skip_level"};
    return Lookup(names, static_cast<int>(aPlace));
}
} // namespace Verdalune
