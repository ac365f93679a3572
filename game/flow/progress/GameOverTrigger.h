#pragma once

#include "framework/inject/InjectAttribute.h"
#include "game/world/cameras/KorCameraShake.h"
#include "platform/scene/Component.h"

namespace Verdalune
{

/// A hazard: each time the player's body enters it takes 25 health, plays a hit and shakes the
/// camera; at 0 health the level is lost through the leaderboard, which moves the player down
/// before the game-over screen. Beside a trigger collider and a SoundSet.
class GameOverTrigger : public Platform::Component
{
    PLATFORM_COMPONENT(GameOverTrigger, Platform::Component)

public:
    static constexpr int Damage = 25;
    /// Seconds from the last hit to the leaderboard.
    static constexpr float LeaderboardDelay = 1.25f;
    static constexpr const char* ShakePreset = "spike_hit";
    static constexpr const char* OopsText = "Oops!";
    /// The leaderboard's move after a loss, places.
    static constexpr int FallFrom = -10;
    static constexpr int FallTo = -3;

    KorCameraShake* Shaker = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<GameOverTrigger>& aTable)
    {
        aTable.Field(&GameOverTrigger::Shaker);
    }

    void Awake() override;
    void OnTriggerEnter(Platform::Collider& aOther) override;
};
} // namespace Verdalune
