/*
 * Drives the frame rate monitor with made-up frame times, so the results don't depend on the speed
 * of the machine. In each frame Time::BeginFrame sets the length and Execute then reads it, so the
 * order of the two matters. The monitor's state is static and shared by all tests, which is why it
 * is reset both before and after each one. An average is taken over a window of 50 samples, and a
 * new average at or below the critical level raises the event.
 */
#include "game/ui/fpsmonitor/FpsMonitor.h"
#include "common/ScopedAssetRoot.h"
#include "game/ui/fpsmonitor/FpsMonitorView.h"
#include "platform/assets/Assets.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UiRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Verdalune::FpsMonitor;

namespace
{
class FpsMonitorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Time::Reset();
        FpsMonitor::Reset();
        FpsMonitor::EventCriticalFpsReached.Add([this](float aAverage) { raised.push_back(aAverage); });
    }
    void TearDown() override { FpsMonitor::Reset(); }

    /// Frames of aFrame seconds for aSeconds, each followed by the monitor's step.
    static void Run(float aSeconds, float aFrame)
    {
        // Rounded, not cut off: 0.2 s over frames of 1/30 s may come out just under 6 in floats,
        // and truncation would then lose a frame.
        const int frames = static_cast<int>(std::lround(aSeconds / aFrame));
        for (int i = 0; i < frames; ++i)
        {
            Platform::Time::BeginFrame(aFrame);
            FpsMonitor::Execute();
        }
    }

    std::vector<float> raised;
};
} // namespace

TEST_F(FpsMonitorTest, TheRateIsSmoothedRoundedAndClamped)
{
    // The smoothed frame time moves a tenth of the way each frame: the rate lags a sudden change.
    Run(2.0f, 1.0f / 60);
    EXPECT_EQ(FpsMonitor::CurrentFps(), 60);
    Run(0.2f, 1.0f / 30);
    // After six frames 0.9^6, about 0.53, of the old difference is left. The smoothed frame time
    // is then about 0.0245 s, which reads as some 41 frames per second.
    EXPECT_GT(FpsMonitor::CurrentFps(), 30) << "six slow frames are not yet the slow rate";
    EXPECT_LT(FpsMonitor::CurrentFps(), 60);
    Run(3.0f, 1.0f / 30);
    EXPECT_EQ(FpsMonitor::CurrentFps(), 30);
    Run(1.0f, 1.0f / 750);
    EXPECT_EQ(FpsMonitor::CurrentFps(), 499) << "750 shows as 499";
}

TEST_F(FpsMonitorTest, TheFirstAverageArrivesAfterFiveSecondsAndAGoodOneRaisesNothing)
{
    // 4.9 s give 49 samples; the average appears with the 50th, at about 5 s.
    Run(4.9f, 1.0f / 60);
    EXPECT_EQ(FpsMonitor::AverageFps(), 0) << "fewer than 50 samples, 0.1 s apart";
    Run(0.2f, 1.0f / 60);
    // The counter starts from nothing, so its first samples read high.
    EXPECT_GT(FpsMonitor::AverageFps(), 59);
    EXPECT_LT(FpsMonitor::AverageFps(), 70);
    EXPECT_TRUE(raised.empty());
    // Another full window, now without the high first samples, so the average comes close to 60.
    Run(5.0f, 1.0f / 60);
    EXPECT_NEAR(FpsMonitor::AverageFps(), 60, 0.01);
}

TEST_F(FpsMonitorTest, AnAverageAtTheCriticalLevelRaisesTheEventWithIt)
{
    // One sample per frame (a 2 s window of 50 samples at 25 frames per second), the counter
    // settled first, so that two windows hold the same samples.
    Run(10.0f, 1.0f / 25);
    const float before = FpsMonitor::AverageFps();
    // 2 s over 50 samples is 0.04 s, exactly one frame at this rate. The last average stays
    // readable until the new window fills: 1.96 s are 49 frames, and the 0.04 s after them bring
    // the 50th.
    FpsMonitor::SetUpdateAverageFpsInterval(2);
    Run(1.96f, 1.0f / 25);
    EXPECT_EQ(FpsMonitor::AverageFps(), before) << "the new window is not full yet";
    Run(0.04f, 1.0f / 25);
    const float average = FpsMonitor::AverageFps();
    EXPECT_NEAR(average, 25, 1e-3);
    raised.clear();
    // The largest float below the average, so this level and the next one tried differ by the
    // smallest possible step. That pins the comparison as "at or below".
    FpsMonitor::SetCriticalFps(std::nextafter(average, 0.0f));
    Run(2.0f, 1.0f / 25);
    EXPECT_TRUE(raised.empty()) << "just above the critical level";
    FpsMonitor::SetCriticalFps(average);
    // Exactly one window long, so just one new average arrives and at most one event can be
    // raised.
    Run(2.0f, 1.0f / 25);
    ASSERT_EQ(raised.size(), 1u) << "an average equal to the critical level is critical";
    EXPECT_EQ(raised[0], average);
}

TEST_F(FpsMonitorTest, HeavyWorkPausesSamplingButNotTheDisplay)
{
    FpsMonitor::BeginHardCalculations();
    Run(8.0f, 1.0f / 20);
    EXPECT_EQ(FpsMonitor::AverageFps(), 0) << "no samples while heavy work runs";
    EXPECT_EQ(FpsMonitor::CurrentFps(), 20) << "the displayed rate still updates";
    EXPECT_EQ(FpsMonitor::Sec(), 8) << "and so does the clock";
    FpsMonitor::EndHardCalculations();
    // One End too many. If the count fell to -1, the Begin and End below would leave it there
    // instead of at 0.
    FpsMonitor::EndHardCalculations();
    FpsMonitor::BeginHardCalculations();
    FpsMonitor::EndHardCalculations();
    Run(5.2f, 1.0f / 20);
    EXPECT_NEAR(FpsMonitor::AverageFps(), 20, 1e-3) << "an extra End leaves the count at 0";
    // No critical level was set here, so the default one applies, and an average of 20 is low
    // enough for it. Only one window fits into 5.2 s, hence one event.
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(FpsMonitorTest, ClockAndWatchedValues)
{
    // 3723 s are 3600 + 2 * 60 + 3. Frames of half a second add up exactly in binary, so the clock
    // can't drift off a whole second.
    Run(3723.0f, 0.5f);
    EXPECT_EQ(FpsMonitor::Hour(), 1);
    EXPECT_EQ(FpsMonitor::Min(), 2);
    EXPECT_EQ(FpsMonitor::Sec(), 3);
    FpsMonitor::ResetTime();
    Run(62.0f, 0.5f);
    EXPECT_EQ(FpsMonitor::Hour(), 0);
    EXPECT_EQ(FpsMonitor::Min(), 1);
    EXPECT_EQ(FpsMonitor::Sec(), 2);

    FpsMonitor::Watch("coins: ", "10");
    FpsMonitor::Watch("level: ", "3");
    FpsMonitor::Watch("coins: ", "25");
    EXPECT_EQ(FpsMonitor::ValuesText(), "coins: 25\n\rlevel: 3") << "an existing key keeps its place";
    FpsMonitor::Unwatch("coins: ");
    FpsMonitor::Unwatch("missing");
    EXPECT_EQ(FpsMonitor::ValuesText(), "level: 3");
}

TEST_F(FpsMonitorTest, WithoutAnOverlayTheVersionIsDroppedAndWithOneItShowsTheClock)
{
    FpsMonitor::SetVersion("v0.1.0 b1");
    EXPECT_EQ(FpsMonitor::Version(), "");
    EXPECT_FALSE(FpsMonitor::IsVisible());

    const ScopedAssetRoot assets = ScopedAssetRoot::GameAssets();
    Platform::World world;
    world.CreateObject("UI Root")->AddComponent<Platform::UiRoot>();
    FpsMonitor::CreateView("UI Root");
    ASSERT_TRUE(FpsMonitor::HasView());
    FpsMonitor::SetVersion("v0.1.0 b1");
    EXPECT_EQ(FpsMonitor::Version(), "v0.1.0 b1");
    EXPECT_TRUE(FpsMonitor::IsVisible());
    FpsMonitor::Watch("lvl ", "2");
    Run(125.0f, 0.5f);
    // The clock follows the watched values, and the hours are left out while they are 0: 125 s
    // show as 2m 5s.
    EXPECT_EQ(FpsMonitor::ValuesText(), "lvl 2\n\r2m 5s");
    // Done while the world that holds the view still exists; the reset in TearDown comes after the
    // world is gone.
    FpsMonitor::Reset();
    Platform::Assets::Clear();
}
