#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// A finish zone: the player walking in ends the level as a win through the leaderboard, which
/// moves the player up 3 to 10 places before the debriefing. Beside a trigger collider and a SoundSet.
class LevelCompleteTrigger : public Platform::Component
{
    PLATFORM_COMPONENT(LevelCompleteTrigger, Platform::Component)

public:
    /// Seconds from entering to the leaderboard.
    static constexpr float LeaderboardDelay = 0.25f;
    /// The leaderboard's move after a win, places.
    static constexpr int RiseFrom = 3;
    static constexpr int RiseTo = 10;

    /// The zone has ended the level (it does so once).
    bool IsTriggered() const { return _triggered; }

    void OnTriggerEnter(Platform::Collider& aOther) override;

private:
    bool _triggered = false;
};
} // namespace Verdalune
