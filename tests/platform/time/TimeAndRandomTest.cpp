/*
 * Checks that the clock keeps scaled, unscaled and fixed deltas apart, and that the random
 * generator repeats its sequence after the same seed.
 */
#include "platform/random/Random.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Time, ScaledUnscaledAndFixedDeltas)
{
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::BeginFixedStep();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    Time::EndFixedStep();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    // A plain product of -3 and -1 would advance time by 3 seconds; instead both totals stay put,
    // while the frame is still counted.
    Time::SetTimeScale(-3);
    Time::BeginFrame(-1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.05, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.1, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2);
    Time::Reset();
}

TEST(Random, SeedReproducesAndValuesStayInRange)
{
    Random::Seed(7);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(Random::Value());
    Random::Seed(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random::Value(), first[static_cast<std::size_t>(i)]);

    double sum = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The standard error of this mean is about 0.002, so 0.02 leaves a wide margin.
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.02);
}
