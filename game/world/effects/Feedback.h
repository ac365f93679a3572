#pragma once

#include "platform/haptics/HapticPattern.h"
#include "platform/math/Math.h"

#include <functional>
#include <string>

namespace Verdalune
{
class InstantSound;

/// What a player hears and feels when something happens: a pooled one-shot sound and, when the
/// vibration setting allows, a vibration. The sound switch works through the master mixer, so
/// sounds are always played; the vibration setting is asked through the switch Game installs
/// (the save record lives above this module).
class Feedback
{
public:
    using SwitchDelegate = std::function<bool()>;

    /// Pool names of the game's own one-shots (the templates in Sounds/Templates).
    static constexpr const char* ClickSound = "snd_click";
    static constexpr const char* CoinSound = "snd_coin";
    static constexpr const char* ReviveSound = "snd_revive";
    static constexpr const char* WinSound = "snd_level_up";
    static constexpr const char* LoseSound = "snd_lose";
    static constexpr const char* HitSound = "snd_hit";

    /// Plays the pool's sound at aPosition with its pitch scaled by aPitchScale; null (with one
    /// debug line) when the pool has none free or does not exist.
    static InstantSound* PlaySound(const std::string& aPoolName, const Platform::Vector3& aPosition = {},
                                   float aPitchScale = 1);
    /// A coin reached the player: its chime, a step higher while coins come quickly, and a light
    /// tick at the start of a series. Returns the chime's instance, or null.
    static InstantSound* CoinCollected(const Platform::Vector3& aPosition);
    /// The end of a level, won or lost: its jingle and vibration.
    static void LevelEnded(bool aIsWin);
    /// Vibrates unless the vibration switch says no.
    static void Vibrate(Platform::HapticPattern aPattern);
    /// Asked before every vibration; without one, vibration is on.
    static void SetVibrationSwitch(SwitchDelegate aSwitch);
};
} // namespace Verdalune
