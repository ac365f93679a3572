/*
 * Checks that the frame time is smoothed up from zero, so the frame rate reads too high at first
 * and sinks towards the true one.
 */
#include "framework/utils/KorFpsCounter.h"

#include <gtest/gtest.h>

TEST(KorFpsCounter, ApproachesTheFrameRateFromAbove)
{
    Korvane::KorFpsCounter counter;
    EXPECT_EQ(counter.FpsStr(), "0.0");
    counter.Update(1.0f / 60);
    // One update takes in a tenth of 16.67 ms, which is 1.67 ms, and 1000 / 1.67 gives 600.
    EXPECT_FLOAT_EQ(counter.Ms(), 0.1f * 1000.0f / 60);
    EXPECT_FLOAT_EQ(counter.Fps(), 600.0f);
    EXPECT_EQ(counter.FpsStr(), "600.0");
    EXPECT_EQ(counter.MsStr(), "1.7");

    float previous = counter.Fps();
    for (int i = 0; i < 200; ++i)
    {
        counter.Update(1.0f / 60);
        EXPECT_LE(counter.Fps(), previous);
        EXPECT_GT(counter.Fps(), 60.0f - 1e-3f);
        previous = counter.Fps();
    }
    EXPECT_EQ(counter.FpsStr(), "60.0");
    EXPECT_EQ(counter.MsStr(), "16.7");
}
