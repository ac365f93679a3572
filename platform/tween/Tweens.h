#pragma once

#include "platform/tween/Tween.h"

namespace Platform
{
/// The tween manager. The frame loop calls Update once per frame; tweens made or killed from inside a
/// setter or a completion callback take effect safely (a new tween first moves in the next Update, a
/// killed one is not stepped again). Ended tweens are kept and reused, so a warm Update allocates nothing.
class Tweens
{
public:
    /// Tweens a float from its value when the tween starts to aEnd over aDuration seconds. A duration of 0
    /// or less ends the tween at its first step with the end value.
    static Tween* To(Tween::FloatGetterDelegate aGetter, Tween::FloatSetterDelegate aSetter, float aEnd,
                     float aDuration);
    static Tween* To(Tween::Vector3GetterDelegate aGetter, Tween::Vector3SetterDelegate aSetter,
                     const Vector3& aEnd, float aDuration);

    /// Advances every tween by the scaled or, for SetUpdate(true) tweens, the unscaled seconds of the
    /// frame. Negative, NaN and infinite deltas count as 0.
    static void Update(float aDeltaTime, float aUnscaledDeltaTime);

    /// Kills every active tween of aTarget (any property); returns how many. A null target kills nothing.
    static int KillTarget(const void* aTarget, bool aComplete = false);
    /// Kills the active tweens of aTarget made with SetTarget(aTarget, aProperty); returns how many.
    static int KillProperty(const void* aTarget, int aProperty, bool aComplete = false);
    /// Kills every active tween (scene teardown, tests).
    static void KillAll(bool aComplete = false);
    static int ActiveCount();

private:
    static Tween* Make(bool aIsVector, const Vector3& aEnd, float aDuration, bool aHasDelegates);
    template <class MatchT>
    static int KillIf(MatchT aMatch, bool aComplete);
};
} // namespace Platform
