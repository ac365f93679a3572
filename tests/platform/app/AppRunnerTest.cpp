/*
 * Runs AppRunner over whole frames to check what ends a run and how much time each frame gets. A
 * frame count, Application::Quit and a backend that polls false each end it. Hooks on the Advance
 * stage let a test act from inside a frame. Frame time is fixed when headless or when
 * fixedDeltaTime is set, and measured otherwise.
 */
#include "AppTestSupport.h"

#include "platform/app/AppRunner.h"
#include "platform/app/Application.h"
#include "platform/app/NullBackend.h"

using namespace Platform;
using namespace AppTest;

namespace
{
class AppRunnerTest : public AppFixture
{
protected:
    // Withdraws a quit asked for by the test, so that it can't carry over into the next run.
    ~AppRunnerTest() override { Application::CancelQuit(); }
};
} // namespace

TEST_F(AppRunnerTest, HeadlessRunsTheAskedFramesAtTheFixedFrameTime)
{
    World world;
    NullBackend backend;
    AppConfig config;
    config.headless = true;
    config.frames = 30;
    AppRunner runner(world, backend, config);
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(runner.FramesRun(), 30);
    EXPECT_EQ(backend.RenderedFrames(), 30);
    EXPECT_EQ(Time::FrameCount(), 30);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-5) << "30 frames of 1/60 s";
}

TEST_F(AppRunnerTest, FixedDeltaTimeOverridesTheDefault)
{
    World world;
    NullBackend backend;
    AppConfig config;
    config.headless = true;
    config.frames = 10;
    // Ten frames of 0.1 s make 1.0 s, where the headless default of 1/60 s would give about 0.17.
    config.fixedDeltaTime = 0.1f;
    AppRunner runner(world, backend, config);
    runner.Run();
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0, 1e-5);
    EXPECT_EQ(runner.Loop().FixedStepsLastFrame(), 5);
}

TEST_F(AppRunnerTest, QuitEndsTheRunAfterTheFrameWithItsExitCode)
{
    World world;
    NullBackend backend;
    AppConfig config;
    config.headless = true;
    int frames = 0;
    FrameHooks::Add(FrameStage::Advance,
                    [&frames]
                    {
                        if (++frames == 3)
                            Application::Quit(7);
                    });
    AppRunner runner(world, backend, config);
    EXPECT_EQ(runner.Run(), 7);
    EXPECT_EQ(runner.FramesRun(), 3);
    EXPECT_EQ(backend.RenderedFrames(), 3) << "the quitting frame is still drawn";
}

TEST_F(AppRunnerTest, ClosedWindowEndsTheRun)
{
    World world;
    JournalBackend backend;
    AppConfig config;
    config.fixedDeltaTime = 0.02f;
    // The hook runs after its own frame has polled. In frame 4 it sets keepRunning to false, frame
    // 5 polls that and still completes, which makes five.
    FrameHooks::Add(FrameStage::Advance, [&backend] { backend.keepRunning = Time::FrameCount() < 4; });
    AppRunner runner(world, backend, config);
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(runner.FramesRun(), 5) << "the frame after the close was asked for polls false";
}

TEST_F(AppRunnerTest, RealTimeFramesAreMeasuredAndCapped)
{
    World world;
    NullBackend backend;
    AppConfig config;
    // Neither headless nor a fixed delta is set, so these three frames take measured time.
    config.frames = 3;
    float longest = 0;
    FrameHooks::Add(FrameStage::Advance,
                    [&longest] { longest = std::max(longest, Time::UnscaledDeltaTime()); });
    AppRunner runner(world, backend, config);
    runner.Run();
    EXPECT_GE(longest, 0.0f);
    EXPECT_LE(longest, AppRunner::MaxFrameTime);
    EXPECT_LT(Time::TimeSinceStart(), 1.0) << "three quick frames, not three fixed seconds";
}
