#pragma once

#include "platform/scene/TypeInfo.h"

namespace Verdalune
{
/// The tunable values of the game; each member's name is its remote-configuration key.
enum class ConfigId
{
    /// "before": an interstitial may be shown before the debriefing.
    InterDebrief = 0,
    /// "<enabled>/<seconds>": whether a delay between interstitials applies, and how long.
    InterSetup = 1,
    /// The lowest displayed level number at which the debriefing interstitial may be shown.
    InterFromLvl = 2
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::ConfigId, "ConfigId", {"InterDebrief", 0}, {"InterSetup", 1}, {"InterFromLvl", 2})
