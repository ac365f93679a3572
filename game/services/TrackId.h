#pragma once

#include "platform/scene/TypeInfo.h"

namespace Verdalune
{
/// The game's analytics events; each member's name is the event name sent to the services.
enum class TrackId
{
    FirstLaunch = 0,
    GameStarted = 1,
    LevelStarted = 2,
    LevelCompleted = 3,
    LevelFailed = 4,
    /// A quarter of the level's goal reached (25, 50, 75 %), for the funnel within a level.
    LevelProgress = 5
};

/// The analytics back-ends an adapter may stand for.
enum class AdapterId
{
    Undefined = 0,
    EventAnalytics = 1,
    Reserved2 = 2,
    Reserved3 = 3,
    DesignAnalytics = 4,
    Reserved5 = 5,
    Reserved6 = 6
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::TrackId, "TrackId", {"FirstLaunch", 0}, {"GameStarted", 1}, {"LevelStarted", 2},
              {"LevelCompleted", 3}, {"LevelFailed", 4}, {"LevelProgress", 5})
PLATFORM_ENUM(Verdalune::AdapterId, "AdapterId", {"Undefined", 0}, {"EventAnalytics", 1}, {"Reserved2", 2},
              {"Reserved3", 3}, {"DesignAnalytics", 4}, {"Reserved5", 5}, {"Reserved6", 6})
