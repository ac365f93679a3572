/*
 * Takes health from a player body on each entry and, once none is left, runs the lost-level
 * sequence. Awake asks the injector for the camera shaker, and OnTriggerEnter does without it when
 * there is none. The ending goes through LevelEnd: play stops and its screens are hidden at once,
 * and a delayed call then opens the leaderboard, whose callback opens the game-over screen.
 */
#include "game/flow/progress/GameOverTrigger.h"

#include "framework/core/KorDelayed.h"
#include "framework/inject/KorInject.h"
#include "framework/inject/KorInjectException.h"
#include "framework/log/A.h"
#include "game/flow/progress/LevelEnd.h"
#include "game/world/cameras/KorCameraShake.h"
#include "game/world/character/PlayerMovement.h"
#include "game/world/effects/Feedback.h"
#include "game/world/effects/SoundSet.h"
#include "platform/physics/Collider.h"

PLATFORM_DEFINE_TYPE(Verdalune::GameOverTrigger, "GameOverTrigger")

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[GameOverTrigger]";
}

void GameOverTrigger::Awake()
{
    if (Korvane::KorInject::Injector() == nullptr)
        return;
    try
    {
        // A failed injection costs only the camera shake: it is caught and logged, and the hazard
        // still does damage.
        Korvane::KorInject::InjectMono(this);
    }
    catch (const Korvane::KorInjectException& error)
    {
        Korvane::A::Warning(
            Korvane::A::Format("Hazard '{0}' shakes no camera: {1}", Object().Name(), error.what()), kTag,
            this);
    }
}

void GameOverTrigger::OnTriggerEnter(Platform::Collider& aOther)
{
    auto* body = aOther.GetComponent<PlayerMovement>();
    // A body already down is not hit again: the level has ended once.
    if (body == nullptr || body->Health <= 0)
        return;
    // Health may drop below zero: 30 goes to 5, then to -20, so the tests here compare with <= 0
    // and > 0, not with equality.
    body->Health -= Damage;
    if (auto* sounds = GetComponent<SoundSet>())
        sounds->Play(SoundId::HitA);
    if (Shaker != nullptr)
        Shaker->Shake(ShakePreset);
    Feedback::Vibrate(Platform::HapticPattern::Heavy);
    if (body->Health > 0)
        return;
    Korvane::A::Log("The player's health is used up: level lost.", kTag, this);
    LevelEnd::Notify(OopsText, kTag);
    Feedback::LevelEnded(false);
    LevelEnd::StopTouchStick();
    LevelEnd::StopLocations();
    LevelEnd::HidePlayScreens(true);
    // The leaderboard moves the player down and hands over to the game-over screen.
    Korvane::KorDelayed::Call(LeaderboardDelay,
                              []
                              {
                                  // Captures nothing and uses only static constants, so the
                                  // delayed call does not depend on this trigger still existing.
                                  LevelEnd::OpenLeaderboard(
                                      FallFrom, FallTo, [] { LevelEnd::OpenGameOver(kTag); }, kTag);
                              });
}
} // namespace Verdalune
