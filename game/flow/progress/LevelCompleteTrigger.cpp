#include "game/flow/progress/LevelCompleteTrigger.h"

#include "framework/core/KorDelayed.h"
#include "framework/log/A.h"
#include "game/flow/progress/LevelEnd.h"
#include "game/world/effects/Feedback.h"
#include "game/world/effects/SoundSet.h"

PLATFORM_DEFINE_TYPE(Verdalune::LevelCompleteTrigger, "LevelCompleteTrigger")

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[LevelCompleteTrigger]";
}

void LevelCompleteTrigger::OnTriggerEnter(Platform::Collider& /*aOther*/)
{
    // Once: a second entry would open the leaderboard over itself.
    if (_triggered)
        return;
    _triggered = true;
    Korvane::A::Log("Finish zone reached.", kTag, this);
    if (auto* sounds = GetComponent<SoundSet>())
        sounds->Play(SoundId::ActionA);
    Feedback::LevelEnded(true);
    LevelEnd::StopTouchStick();
    LevelEnd::StopLocations();
    LevelEnd::HidePlayScreens(false);
    // The leaderboard moves the player up and hands over to the debriefing.
    Korvane::KorDelayed::Call(LeaderboardDelay,
                              []
                              {
                                  LevelEnd::OpenLeaderboard(
                                      RiseFrom, RiseTo, [] { LevelEnd::OpenDebriefing(kTag); }, kTag);
                              });
}
} // namespace Verdalune
