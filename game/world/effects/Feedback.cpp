/*
 * Plays one-shot sounds from named pools and sends vibrations past a switch. CoinCollected and
 * LevelEnded combine the two through PlaySound and Vibrate. The switch and the coin series are
 * static, so all callers share them and they last from one level to the next.
 */
#include "game/world/effects/Feedback.h"

#include "framework/pools/KorPool.h"
#include "game/world/effects/InstantSound.h"
#include "game/world/effects/PooledSet.h"
#include "game/world/effects/SoundSeries.h"
#include "platform/audio/AudioSource.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/EngineLog.h"
#include "platform/time/Time.h"

namespace Verdalune
{
namespace
{
Feedback::SwitchDelegate& VibrationSwitch()
{
    // Built on first use, so the switch can be installed even during static initialisation.
    // Returning a reference lets the setter replace the same delegate that Vibrate asks.
    static Feedback::SwitchDelegate vibrationSwitch;
    return vibrationSwitch;
}
} // namespace

InstantSound* Feedback::PlaySound(const std::string& aPoolName, const Platform::Vector3& aPosition,
                                  float aPitchScale)
{
    if (Korvane::KorPool::GetContainer(aPoolName) == nullptr)
    {
        Platform::EngineLog::Debug("Feedback: no sound pool `" + aPoolName + "` (yet): nothing plays.");
        return nullptr;
    }
    InstantSound* sound = PooledSet::PlayFromPool<InstantSound>(aPoolName, aPosition);
    if (sound == nullptr)
        return nullptr;
    auto* source = sound->GetComponent<Platform::AudioSource>();
    // Multiplies the pitch the source has once playing has begun, so 0.9 with a scale of 1.1
    // becomes 0.99.
    if (source != nullptr)
        source->pitch *= aPitchScale;
    // Coins chime many times a second: the line is built only when debug lines are kept.
    if (Platform::EngineLog::MinimumSeverity() <= Platform::LogSeverity::Debug)
        Platform::EngineLog::Debug("Feedback: " + aPoolName + " plays at pitch " +
                                   std::to_string(source != nullptr ? source->pitch : 1.0f) + ".");
    return sound;
}

InstantSound* Feedback::CoinCollected(const Platform::Vector3& aPosition)
{
    // One series for all coins, wherever they are collected. It is fed unscaled time, so slowing
    // or pausing the game does not change the measured gaps between coins.
    static SoundSeries coins;
    InstantSound* chime = PlaySound(CoinSound, aPosition, coins.Next(Platform::Time::UnscaledTime()));
    // Step is read after Next, so it speaks of this coin. The tick does not depend on the chime
    // and comes even when the pool had no sound free.
    if (coins.Step() == 0)
        Vibrate(Platform::HapticPattern::Light);
    return chime;
}

void Feedback::LevelEnded(bool aIsWin)
{
    // Neither position nor pitch scale is given, so the jingle uses PlaySound's defaults.
    PlaySound(aIsWin ? WinSound : LoseSound);
    Vibrate(aIsWin ? Platform::HapticPattern::Success : Platform::HapticPattern::Failure);
}

void Feedback::Vibrate(Platform::HapticPattern aPattern)
{
    const SwitchDelegate& allowed = VibrationSwitch();
    // Calling an empty std::function throws, so it is tested first; an unset switch lets the
    // vibration through.
    if (allowed && !allowed())
        return;
    Platform::Haptics::Vibrate(aPattern);
}

void Feedback::SetVibrationSwitch(SwitchDelegate aSwitch)
{
    VibrationSwitch() = std::move(aSwitch);
}
} // namespace Verdalune
