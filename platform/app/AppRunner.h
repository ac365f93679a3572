#pragma once

#include "platform/app/AppConfig.h"
#include "platform/app/FrameLoop.h"

#include <chrono>

namespace Platform
{
class AppBackend;
class World;

/// Drives the frame loop: with a fixed frame time (headless runs, --fixed-dt) or with the time
/// each frame really took, until the backend closes, Application::Quit is called, a stop signal
/// arrives (StopSignals, after the frame that is running), or the configured number of frames has run.
class AppRunner
{
public:
    /// A real frame that took longer than this (a breakpoint, a stall) counts as this long.
    static constexpr float MaxFrameTime = 1.0f / 3.0f;

    AppRunner(World& aWorld, AppBackend& aBackend, const AppConfig& aConfig);

    /// Returns the exit code: Application::Quit's, or 0. In the browser the page's animation
    /// frames drive the loop instead: Run hands it over and does not return to its caller (whose
    /// stack stays alive), and the loop stops in place when the run ends.
    int Run();

    FrameLoop& Loop() { return _loop; }
    long FramesRun() const { return _framesRun; }

private:
    /// One frame; false once the run is over.
    bool Step();

    FrameLoop _loop;
    AppConfig _config;
    long _framesRun = 0;
    float _fixedFrameTime = 0;
    std::chrono::steady_clock::time_point _last;
};
} // namespace Platform
