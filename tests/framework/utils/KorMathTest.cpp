/*
 * Checks the scalar and vector helpers, the fixed-decimal formatter and the angle functions
 * against values worked out by hand. Interpolation has to carry on past its end points, and the
 * angle functions work in degrees and interpolate the shorter way round.
 */
#include "framework/utils/KorMath.h"
#include "framework/utils/KorAngle.h"

#include <gtest/gtest.h>

#include <limits>

using Korvane::KorAngle;
using Korvane::KorMath;
using Platform::Vector2;

TEST(KorMath, LerpAndRemapAreNotClamped)
{
    EXPECT_FLOAT_EQ(KorMath::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(KorMath::Lerp(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(KorMath::Lerp(2, 4, -1), 0);
    const Vector2 v = KorMath::Lerp(Vector2(0, 10), Vector2(10, 20), 2);
    EXPECT_FLOAT_EQ(v.x, 20);
    EXPECT_FLOAT_EQ(v.y, 30);
    EXPECT_FLOAT_EQ(KorMath::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(KorMath::Remap(20, 0, 10, 100, 200), 300);
    // The source range may run downwards: 0 is the far end of 10 to 0, so (0 - 10) / (0 - 10) = 1.
    EXPECT_FLOAT_EQ(KorMath::Remap(0, 10, 0, 0, 1), 1);
}

TEST(KorMath, ComparisonsAndDistances)
{
    EXPECT_TRUE(KorMath::Equal(1.0f, 1.1f, 0.2f));
    // A difference equal to the tolerance still counts as equal, whereas InRange leaves out both
    // of its ends.
    EXPECT_TRUE(KorMath::Equal(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(KorMath::Equal(1.0f, 1.6f, 0.5f));
    EXPECT_TRUE(KorMath::InRange(0.5f, 0, 1));
    EXPECT_FALSE(KorMath::InRange(0, 0, 1));
    EXPECT_FALSE(KorMath::InRange(1, 0, 1));
    EXPECT_FLOAT_EQ(KorMath::Distance(Vector2(3, 4)), 5);
    EXPECT_FLOAT_EQ(KorMath::Distance(Vector2(1, 1), Vector2(4, 5)), 5);
}

TEST(KorMath, FormatFixedRoundsHalvesAwayFromZero)
{
    struct Case
    {
        float value;
        int decimals;
        const char* text;
    };
    // 2.35f is stored as about 2.3499999 and 9.95f as about 9.9499998, yet they must give 2.4 and
    // 10.0, so the rounding has to follow the short decimal form and not the stored binary value.
    // A negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {60.0f, 1, "60.0"},
        {59.96f, 1, "60.0"},
        {2.25f, 1, "2.3"},
        {2.35f, 1, "2.4"},
        {-2.25f, 1, "-2.3"},
        {0.04f, 1, "0.0"},
        {-0.04f, 1, "0.0"},
        {0.05f, 1, "0.1"},
        {0.0f, 1, "0.0"},
        {999.96f, 1, "1000.0"},
        {16.6667f, 1, "16.7"},
        {600.0f, 1, "600.0"},
        {0.0001f, 2, "0.00"},
        {1.5f, 0, "2"},
        {2.5f, 0, "3"},
        {1234567.0f, 1, "1234567.0"},
        {1e20f, 1, "100000000000000000000.0"},
        {123.45f, 1, "123.5"},
        {9.95f, 1, "10.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KorMath::FormatFixed(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(KorMath::FormatFixed(std::numeric_limits<float>::infinity(), 1), "∞");
    EXPECT_EQ(KorMath::FormatFixed(std::numeric_limits<float>::quiet_NaN(), 1), "NaN");
}

TEST(KorAngle, Normalize)
{
    // Both 180 and -180 stay as they are, so a half turn has two valid results.
    const std::pair<float, float> cases[] = {{190, -170}, {-190, 170}, {540, 180}, {180, 180}, {-180, -180},
                                             {360, 0},    {725, 5},    {-10, -10}, {0, 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_FLOAT_EQ(KorAngle::Normalize(value), expected) << value;
}

TEST(KorAngle, LerpDegTakesTheShorterWay)
{
    // The short way from 170 to -170 is 20 degrees, and its middle lies on the seam where 180 and
    // -180 are the same direction; fabs accepts either.
    EXPECT_FLOAT_EQ(std::fabs(KorAngle::LerpDeg(170, -170, 0.5f)), 180);
    EXPECT_FLOAT_EQ(KorAngle::LerpDeg(10, 20, 0.5f), 15);
    EXPECT_FLOAT_EQ(KorAngle::LerpDeg(-170, 170, 0.25f), -175);
    // The step is +20, half of it leads to 360, and that is normalised to 0.
    EXPECT_FLOAT_EQ(KorAngle::LerpDeg(350, 10, 0.5f), 0);
    EXPECT_FLOAT_EQ(KorAngle::LerpDeg(0, 90, 2), 180);
}

TEST(KorAngle, BetweenDeg)
{
    // The angle is that of the direction from the first point to the second, here (0, 2).
    EXPECT_FLOAT_EQ(KorAngle::BetweenDeg(Vector2(1, 1), Vector2(1, 3)), 90);
    EXPECT_FLOAT_EQ(KorAngle::BetweenDeg(Vector2(1, 1), Vector2(0, 1)), 180);
    EXPECT_FLOAT_EQ(KorAngle::BetweenDeg(Vector2(0, 0), Vector2(1, -1)), -45);
    EXPECT_FLOAT_EQ(KorAngle::BetweenDeg(0.0f, -2.0f), -90);
    EXPECT_FLOAT_EQ(KorAngle::BetweenDeg(1.0f, 0.0f), 0);
}
