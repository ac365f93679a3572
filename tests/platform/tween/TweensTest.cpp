/*
 * Drives tweens by hand-fed time and checks what reaches their setters, when they end and how
 * often their callbacks run. Step passes the same delta as scaled and unscaled time; tests that
 * need the two to differ call Tweens::Update directly. Creating a tween writes nothing: the start
 * value is read and the setter called from the first step after any delay, or when a kill
 * completes the tween. Tests query raw Tween pointers after the end, which works only while no
 * newer tween has taken over the pooled object. Most deltas are binary fractions, so sums such as
 * 0.25 + 0.25 hit a duration exactly.
 */
#include "TweenFixture.h"

#include <cmath>
#include <limits>

using Platform::Curve;
using Platform::Ease;
using Platform::Tween;
using Platform::Tweens;
using Platform::Vector3;

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// The empty subclasses only give each group its own suite name; the service guard and the captured
// warnings come from TweenFixture.
class TweenProgress : public TweenFixture
{
};
class TweenDelay : public TweenFixture
{
};
class TweenKill : public TweenFixture
{
};
class TweenCallback : public TweenFixture
{
};
class TweenBadInput : public TweenFixture
{
};
} // namespace

// [SECTION] Progress and time

TEST_F(TweenProgress, LinearFloatLandsExactlyOnEndAndThenStops)
{
    // From 0.7 to 0.1, start + (end - start) in floats misses 0.1 by a rounding step.
    RecordedFloat property{0.7f, {}};
    Tween* tween = FloatTo(property, 0.1f, 1.0f)->SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_FLOAT_EQ(property.value, 0.55f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(property.value, 0.25f);
    EXPECT_TRUE(tween->IsActive());
    // Elapsed time is now 1.25 of 1 second. The overshoot must not carry the value past the end,
    // and the end value itself is written, hence the exact comparison below.
    Step(0.5f);
    EXPECT_EQ(property.value, 0.1f);
    EXPECT_FALSE(tween->IsActive());
    const std::size_t writes = property.writes.size();
    Step(1.0f);
    EXPECT_EQ(property.writes.size(), writes);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenProgress, DefaultEaseIsOutQuad)
{
    RecordedFloat property;
    FloatTo(property, 1.0f, 1.0f);
    Step(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_FLOAT_EQ(property.value, 0.75f);
}

TEST_F(TweenProgress, Vector3TweenMovesEveryComponent)
{
    Vector3 position(1, 0, 0);
    Tweens::To([&] { return position; }, [&](const Vector3& aValue) { position = aValue; }, Vector3(3, 4, -6),
               2.0f)
        ->SetEase(Ease::InQuad);
    // InQuad at half time is 0.25, so x is 1 + 2 * 0.25 = 1.5 and z is -6 * 0.25 = -1.5.
    Step(1.0f);
    EXPECT_FLOAT_EQ(position.x, 1.5f);
    EXPECT_FLOAT_EQ(position.y, 1.0f);
    EXPECT_FLOAT_EQ(position.z, -1.5f);
    Step(1.0f);
    EXPECT_EQ(position, Vector3(3, 4, -6));
}

TEST_F(TweenProgress, StartValueIsReadAtFirstStepAndOtherWritersAreOverwritten)
{
    RecordedFloat property;
    FloatTo(property, 10.0f, 1.0f)->SetEase(Ease::Linear);
    // Set after the tween was made but before its first step, so the tween runs from 6 to 10 and
    // is at 8 halfway.
    property.value = 6.0f;
    Step(0.5f);
    EXPECT_FLOAT_EQ(property.value, 8.0f);
    // The start is read once. The next step computes 6 + 4 * 0.75 = 9 from it and ignores the 100.
    property.value = 100.0f;
    Step(0.25f);
    EXPECT_FLOAT_EQ(property.value, 9.0f);
}

TEST_F(TweenProgress, UnscaledTweenIgnoresScaledTimeAndTheOtherWayRound)
{
    RecordedFloat scaled;
    RecordedFloat unscaled;
    FloatTo(scaled, 1.0f, 1.0f)->SetEase(Ease::Linear);
    FloatTo(unscaled, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    Tweens::Update(0.0f, 0.5f); // paused game: time scale 0
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    // The reverse case: only scaled time passes, so the unscaled tween must hold its value.
    Tweens::Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
}

TEST_F(TweenProgress, SettersChainOnTheSameTween)
{
    RecordedFloat property;
    int target = 0;
    Tween* tween = FloatTo(property, 1.0f, 1.0f);
    // Each setter has to return the tween it was called on, or a chain would configure one tween
    // and hand back another.
    EXPECT_EQ(tween->SetDelay(0.1f)
                  ->SetEase(Ease::InSine)
                  ->SetUpdate(true)
                  ->SetTarget(&target, 2)
                  ->OnComplete([] {}),
              tween);
}

TEST_F(TweenProgress, CurveEaseSpansTheCurvesKeysAndEndsOnItsLastValue)
{
    RecordedFloat stretched;
    // Keys from 0 to 2: halfway through the tween is curve time 1, value 0.5.
    FloatTo(stretched, 10.0f, 1.0f)->SetEase(Curve::Linear(0, 0, 2, 1));
    RecordedFloat pop{3.0f, {}};
    // Up and back down: the tween ends where it started, not at its end value.
    FloatTo(pop, 7.0f, 1.0f)->SetEase(Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
    Step(0.5f);
    EXPECT_FLOAT_EQ(stretched.value, 5.0f);
    // The middle key has value 1, which puts the tween at its end value: 3 + 4 * 1 = 7. The last
    // key has value 0 and brings it back to 3.
    EXPECT_FLOAT_EQ(pop.value, 7.0f);
    Step(0.5f);
    EXPECT_EQ(stretched.value, 10.0f);
    EXPECT_FLOAT_EQ(pop.value, 3.0f);
}

// [SECTION] Delay

TEST_F(TweenDelay, WaitsWithoutWritingThenCountsTheRestOfTheFrame)
{
    RecordedFloat property;
    FloatTo(property, 10.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    Step(0.25f);
    EXPECT_TRUE(property.writes.empty());
    property.value = 4.0f; // changed during the delay: the tween starts from here
    // Of the 0.75 seconds so far the delay takes 0.5, and the remaining 0.25 already moves the
    // tween: 4 + 6 * 0.25 = 5.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(property.value, 5.5f);
}

TEST_F(TweenDelay, UnscaledTweenCountsItsDelayInUnscaledTime)
{
    RecordedFloat property;
    FloatTo(property, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f)->SetUpdate(true);
    // Five scaled seconds would be enough to finish both delay and tween, so an empty write list
    // shows that they were not counted.
    Tweens::Update(5.0f, 0.25f);
    EXPECT_TRUE(property.writes.empty());
    Tweens::Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(property.value, 0.25f);
}

TEST_F(TweenDelay, NegativeDelayCountsAsNone)
{
    RecordedFloat property;
    // If the negative delay were taken as a head start of 3 seconds, the tween would be over at
    // the first step.
    FloatTo(property, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(-3.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(property.value, 0.5f);
}

// [SECTION] Kill

TEST_F(TweenKill, WithoutCompletingFreezesTheValueAndSkipsTheCallback)
{
    RecordedFloat property;
    int completed = 0;
    Tween* tween = FloatTo(property, 1.0f, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Step(0.5f);
    tween->Kill();
    Step(1.0f);
    // The value stays where the last step left it; a kill without completing neither jumps to the
    // end nor goes back to the start.
    EXPECT_FLOAT_EQ(property.value, 0.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenKill, CompletingJumpsToTheEndAndRunsTheCallbackOnce)
{
    // Running, still waiting for its delay, or not stepped at all: all three end the same way.
    for (float stepBeforeKill : {0.5f, 0.1f, 0.0f})
    {
        SCOPED_TRACE(stepBeforeKill);
        RecordedFloat property;
        int completed = 0;
        Tween* tween = FloatTo(property, 4.0f, 1.0f)->SetDelay(0.25f)->OnComplete([&] { ++completed; });
        // Step(0) would still be an update, so the third case skips the call to kill a tween that
        // has never been stepped.
        if (stepBeforeKill > 0)
            Step(stepBeforeKill);
        tween->Kill(true);
        EXPECT_EQ(property.value, 4.0f);
        EXPECT_EQ(completed, 1);
        // Killing an ended tween is a no-op, so neither this call nor the later step may run the
        // callback again.
        tween->Kill(true);
        Step(1.0f);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenKill, ByTargetOrByTargetAndProperty)
{
    RecordedFloat alphaA, scaleA, alphaB, untargeted;
    int a = 0;
    int b = 0;
    Tween* tAlphaA = FloatTo(alphaA, 1.0f, 1.0f)->SetTarget(&a, 1);
    Tween* tScaleA = FloatTo(scaleA, 1.0f, 1.0f)->SetTarget(&a, 2);
    Tween* tAlphaB = FloatTo(alphaB, 1.0f, 1.0f)->SetTarget(&b, 1);
    Tween* tUntargeted = FloatTo(untargeted, 1.0f, 1.0f);

    // Both the target and the property number must match: scaleA shares only the target and alphaB
    // only the number, so both survive.
    EXPECT_EQ(Tweens::KillProperty(&a, 1), 1);
    EXPECT_FALSE(tAlphaA->IsActive());
    EXPECT_TRUE(tScaleA->IsActive());
    EXPECT_TRUE(tAlphaB->IsActive());

    // A null target does not stand for tweens without one; otherwise this call would stop
    // tUntargeted.
    EXPECT_EQ(Tweens::KillTarget(nullptr), 0);
    EXPECT_TRUE(tUntargeted->IsActive());

    // The count covers live tweens only. The alpha tween of the same target is already dead, which
    // leaves one.
    EXPECT_EQ(Tweens::KillTarget(&a, true), 1);
    EXPECT_EQ(scaleA.value, 1.0f);
    EXPECT_TRUE(tAlphaB->IsActive());
    EXPECT_EQ(Tweens::KillTarget(&a), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
}

TEST_F(TweenKill, TweenKilledDuringAnUpdateIsNotSteppedAgain)
{
    RecordedFloat first, second;
    // Captured by reference and filled in below, before the first step can call the setter. The
    // test relies on the first tween being stepped before the second.
    Tween* later = nullptr;
    Tweens::To(
        first.Getter(),
        [&](float aValue)
        {
            first.value = aValue;
            later->Kill();
        },
        1.0f, 1.0f);
    later = FloatTo(second, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_TRUE(second.writes.empty());
    EXPECT_FALSE(later->IsActive());
}

TEST_F(TweenKill, SetterThatCompletesItsOwnTweenEndsItOnce)
{
    float value = 0;
    int writes = 0;
    int completed = 0;
    // The setter captures this variable by reference because the tween does not exist yet when the
    // lambda is made. It is assigned before the first step, so the setter never sees null.
    Tween* tween = nullptr;
    tween = Tweens::To([&] { return value; },
                       [&](float aValue)
                       {
                           value = aValue;
                           ++writes;
                           tween->Kill(true);
                       },
                       8.0f, 1.0f)
                ->OnComplete([&] { ++completed; });
    Step(0.25f);
    // One write of the step, one of the end value; the nested Kill(true) does nothing.
    EXPECT_EQ(writes, 2);
    // The step that was under way must not put its own value over the end value once the setter
    // returns.
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(completed, 1);
    Step(1.0f);
    EXPECT_EQ(writes, 2);
}

TEST_F(TweenKill, KillAllFromACallbackStopsTweensLaterInTheSameUpdate)
{
    RecordedFloat shortOne, longOne;
    FloatTo(shortOne, 1.0f, 0.1f)->OnComplete([] { Tweens::KillAll(); });
    FloatTo(longOne, 1.0f, 1.0f);
    // The short tween ends in this update and its callback kills the long one before that has had
    // its turn, so the long one never writes.
    Step(0.2f);
    EXPECT_EQ(shortOne.value, 1.0f);
    EXPECT_TRUE(longOne.writes.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// [SECTION] Completion callbacks

TEST_F(TweenCallback, RunsOnceAndOnlyTheLastOneSet)
{
    RecordedFloat property;
    int first = 0;
    int second = 0;
    // The second OnComplete replaces the first callback instead of adding to it, so the first
    // counter stays at 0 to the end.
    Tween* tween = FloatTo(property, 1.0f, 0.5f)->OnComplete([&] { ++first; })->OnComplete([&] { ++second; });
    Step(0.25f);
    EXPECT_EQ(second, 0);
    Step(0.25f);
    EXPECT_EQ(second, 1);
    Step(0.5f);
    tween->Kill(true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenCallback, NewTweenFromCallbackStartsNextUpdateFromTheCurrentValue)
{
    RecordedFloat property;
    int backWrites = 0;
    FloatTo(property, 10.0f, 0.5f)
        ->SetEase(Ease::Linear)
        ->OnComplete(
            [&]
            {
                Tweens::To(
                    property.Getter(),
                    [&](float aValue)
                    {
                        property.value = aValue;
                        ++backWrites;
                    },
                    0.0f, 1.0f)
                    ->SetEase(Ease::Linear);
            });
    Step(0.5f);
    EXPECT_EQ(property.value, 10.0f);
    // A tween made during an update waits for the next one. Stepped at once, it would have used up
    // the 0.5 seconds that passed before it existed.
    EXPECT_EQ(backWrites, 0);
    Step(0.5f);
    // The new tween read its start, 10, at this step, and is halfway from there to 0.
    EXPECT_FLOAT_EQ(property.value, 5.0f);
}

TEST_F(TweenCallback, TweenMadeWhileItsTargetIsBeingKilledSurvives)
{
    // The game's pattern: a completion callback starts the next tween on the same target.
    RecordedFloat property;
    int target = 0;
    Tween* next = nullptr;
    FloatTo(property, 1.0f, 1.0f)
        ->SetTarget(&target)
        ->OnComplete([&] { next = FloatTo(property, 0.0f, 1.0f)->SetTarget(&target); });
    // The callback adds a tween with the same target while the kill is in progress. The kill must
    // neither count that tween nor stop it, or chained animations would die as soon as they start.
    EXPECT_EQ(Tweens::KillTarget(&target, true), 1);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsActive());
}

TEST_F(TweenCallback, NestedUpdateFromACallbackIsRefused)
{
    RecordedFloat shortOne, longOne;
    FloatTo(shortOne, 1.0f, 0.1f)->OnComplete([] { Tweens::Update(10.0f, 10.0f); });
    FloatTo(longOne, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Step(0.2f);
    // Only the outer 0.2 seconds count; the nested 10 seconds would have taken the tween to its
    // end.
    EXPECT_FLOAT_EQ(longOne.value, 0.2f);
    // An assertion rather than an expectation, because the next line indexes the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Update called from inside"), std::string::npos);
}

// [SECTION] Bad input

TEST_F(TweenBadInput, ZeroOrNegativeDurationEndsAtTheFirstStep)
{
    for (float duration : {0.0f, -1.0f})
    {
        SCOPED_TRACE(duration);
        RecordedFloat property{1.0f, {}};
        int completed = 0;
        Tween* tween = FloatTo(property, 5.0f, duration)->OnComplete([&] { ++completed; });
        EXPECT_TRUE(property.writes.empty());
        // A delta of zero is enough: the tween ends at its first step, not when it is made, so the
        // caller still has time to chain OnComplete.
        Step(0.0f);
        EXPECT_EQ(property.writes, std::vector<float>{5.0f});
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween->IsActive());
    }
    RecordedFloat delayed;
    // A zero duration does not cancel the delay: nothing is written at 0.4 seconds, and the end
    // value follows at 0.6.
    FloatTo(delayed, 5.0f, 0.0f)->SetDelay(0.5f);
    Step(0.4f);
    EXPECT_TRUE(delayed.writes.empty());
    Step(0.2f);
    EXPECT_EQ(delayed.value, 5.0f);
    // Zero and negative durations are accepted silently, unlike the NaN and infinite ones further
    // down.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(TweenBadInput, NaNEndValueNeverReachesTheSetter)
{
    RecordedFloat property;
    int completed = 0;
    Tween* floatTween = FloatTo(property, NaN, 1.0f)->OnComplete([&] { ++completed; });
    int vectorWrites = 0;
    // One NaN component is enough to hold back the whole vector, the valid x and z included.
    Tween* vectorTween = Tweens::To([] { return Vector3(0); }, [&](const Vector3&) { ++vectorWrites; },
                                    Vector3(1, NaN, 0), 1.0f)
                             ->OnComplete([&] { ++completed; });
    Step(0.5f);
    Step(1.0f);
    EXPECT_TRUE(property.writes.empty());
    EXPECT_EQ(vectorWrites, 0);
    // Both tweens still complete, so code that waits for their callbacks is not left hanging.
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(floatTween->IsActive());
    EXPECT_FALSE(vectorTween->IsActive());
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(TweenBadInput, NaNStartValueJumpsToTheEnd)
{
    RecordedFloat property{NaN, {}};
    int completed = 0;
    FloatTo(property, 3.0f, 1.0f)->OnComplete([&] { ++completed; });
    // A quarter of the way in, the value is already 3: with no usable start there is nothing to
    // blend from, so the tween goes straight to its end value.
    Step(0.25f);
    EXPECT_EQ(property.value, 3.0f);
    for (float written : property.writes)
        EXPECT_FALSE(std::isnan(written));
    Step(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(TweenBadInput, NonFiniteDurationEndsAtFirstStepAndNaNDelayIsDropped)
{
    for (float duration : {NaN, Infinity})
    {
        SCOPED_TRACE(duration);
        // Cleared in each round, so that the count below belongs to this duration alone.
        warnings.clear();
        RecordedFloat property;
        FloatTo(property, 2.0f, duration);
        // The warning comes when the tween is made, before any step.
        EXPECT_EQ(warnings.size(), 1u);
        Step(0.0f);
        EXPECT_EQ(property.writes, std::vector<float>{2.0f});
    }
    warnings.clear();
    RecordedFloat delayed;
    FloatTo(delayed, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(NaN);
    EXPECT_EQ(warnings.size(), 1u);
    Step(0.5f);
    // With the delay dropped, the full 0.5 seconds count towards the tween.
    EXPECT_FLOAT_EQ(delayed.value, 0.5f);
}

TEST_F(TweenBadInput, CurveThatGivesNaNEndsTheTweenWithoutWritingIt)
{
    RecordedFloat property;
    // The sample at 0.25 lies between the first key and the NaN key, so the blend of the two is
    // NaN as well.
    Tween* tween =
        FloatTo(property, 1.0f, 1.0f)->SetEase(Curve({{0, 0, 0, 0}, {0.5f, NaN, 0, 0}, {1, 1, 0, 0}}));
    Step(0.25f);
    EXPECT_FALSE(tween->IsActive());
    // The end value is written in place of the NaN, and the tween is over long before its duration
    // of 1 second.
    EXPECT_EQ(property.writes, std::vector<float>{1.0f});
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(TweenBadInput, CurveEaseWithoutKeysFallsBackToLinear)
{
    RecordedFloat empty, unset;
    // Two ways to lack a curve: one given without keys, and the curve ease chosen with none given.
    // Each is warned about when it is set.
    FloatTo(empty, 1.0f, 1.0f)->SetEase(Curve());
    FloatTo(unset, 1.0f, 1.0f)->SetEase(Ease::Curve);
    EXPECT_EQ(warnings.size(), 2u);
    Step(0.25f);
    // 0.25 can only be the linear result here; the default OutQuad would give 0.4375.
    EXPECT_FLOAT_EQ(empty.value, 0.25f);
    EXPECT_FLOAT_EQ(unset.value, 0.25f);
}

TEST_F(TweenBadInput, MissingGetterOrSetterIsWarnedAndStillCompletes)
{
    RecordedFloat property;
    int completed = 0;
    FloatTo(property, 1.0f, 0.5f)->SetEase(Ease::Linear);
    Tweens::To(Tween::FloatGetterDelegate(), property.Setter(), 1.0f, 0.5f)->OnComplete([&] { ++completed; });
    Tweens::To(Tween::Vector3GetterDelegate(), Tween::Vector3SetterDelegate(), Vector3(1), 0.5f)
        ->OnComplete([&] { ++completed; });
    EXPECT_EQ(warnings.size(), 2u);
    Step(0.5f);
    // Both callbacks are due by the step before; this one shows that they do not run again.
    Step(0.5f);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(property.value, 1.0f);
}

TEST_F(TweenBadInput, NegativeOrNonFiniteDeltasCountAsZero)
{
    RecordedFloat property;
    FloatTo(property, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.25f);
    // None of these three updates may use up or lengthen the delay, and a NaN added to the elapsed
    // time would stay in it for good. The real step then leaves 0.5 - 0.25 = 0.25 seconds for the
    // tween.
    Tweens::Update(-1.0f, -1.0f);
    Tweens::Update(NaN, NaN);
    Tweens::Update(Infinity, Infinity);
    EXPECT_TRUE(property.writes.empty());
    Step(0.5f);
    EXPECT_FLOAT_EQ(property.value, 0.25f);
}
