/*
 * Pins down the easing function from three sides: exact end points, reference values inside the
 * curve, and the symmetry between the in, out and in-out forms. The first check runs over a flat
 * list of eases, the last over a table that groups them by family. The function is called without
 * any state, so the tests need no fixture and no order.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>

using Platform::Ease;
using Platform::EaseValue;

namespace
{
// Kept by hand: an ease missing here is not covered by the end point test. Ease::Curve is included
// because it must give 0 and 1 at the ends even with no curve at hand.
constexpr std::array<Ease, 20> AllEases = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic,
    Ease::InBack,    Ease::OutBack,   Ease::InOutBack,  Ease::InCirc,       Ease::OutCirc,
    Ease::InOutCirc, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::Curve};

struct Family
{
    const char* name;
    Ease in;
    Ease out;
    Ease inOut;
};

constexpr std::array<Family, 6> Families = {
    {{"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
     {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
     {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
     {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
     {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
     {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}}};
} // namespace

TEST(Ease, EndsAreExactAndInputIsClamped)
{
    for (Ease ease : AllEases)
    {
        SCOPED_TRACE(static_cast<int>(ease));
        // Compared exactly, since a tween that ends a rounding step away from 1 would miss its end
        // value.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, KnownValues)
{
    // Only the input is clamped, not the result: back and elastic leave the range 0 to 1, as with
    // 1.25 for OutElastic at 0.1.
    struct Case
    {
        Ease ease;
        float t;
        float expected;
    };
    // Reference values from the closed-form curves, worked out in double precision.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.25f, 0.38268343f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.09968184f},
        {Ease::InOutBack, 0.75f, 1.09968184f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.25f, 0.66143783f},
        {Ease::InOutCirc, 0.25f, 0.06698730f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InOutElastic, 0.25f, 0.01196944f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(Ease, OutMirrorsInAndInOutJoinsBothHalves)
{
    for (const Family& family : Families)
    {
        SCOPED_TRACE(family.name);
        EXPECT_NEAR(EaseValue(family.inOut, 0.5f), 0.5f, 1e-5f);
        // Samples 0.05, 0.15 and so on up to 0.95, which straddle the join at 0.5 that is checked
        // above.
        for (float t = 0.05f; t < 1.0f; t += 0.1f)
        {
            EXPECT_NEAR(EaseValue(family.out, t), 1.0f - EaseValue(family.in, 1.0f - t), 1e-5f) << t;
            // For Quad at 0.25 this is InQuad(0.5) / 2 = 0.125, and at 0.75 it is 0.5 +
            // OutQuad(0.5) / 2 = 0.875.
            const float expectedInOut =
                t < 0.5f ? EaseValue(family.in, 2 * t) / 2 : 0.5f + EaseValue(family.out, 2 * t - 1) / 2;
            // Penner's in-out back and elastic use their own overshoot and period.
            if (family.in != Ease::InBack && family.in != Ease::InElastic)
            {
                EXPECT_NEAR(EaseValue(family.inOut, t), expectedInOut, 1e-5f) << t;
            }
        }
    }
}
