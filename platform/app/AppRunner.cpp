#include "platform/app/AppRunner.h"

#include "platform/app/Application.h"
#include "platform/app/StopSignals.h"

#include <algorithm>
#include <chrono>

namespace Platform
{
AppRunner::AppRunner(World& aWorld, AppBackend& aBackend, const AppConfig& aConfig)
    : _loop(aWorld, aBackend), _config(aConfig)
{
}

int AppRunner::Run()
{
    using Clock = std::chrono::steady_clock;
    Application::CancelQuit();
    const float fixedFrameTime = _config.FixedFrameTime();
    Clock::time_point last = Clock::now();
    while (_config.frames <= 0 || _framesRun < _config.frames)
    {
        float frameTime = fixedFrameTime;
        if (frameTime <= 0)
        {
            const Clock::time_point now = Clock::now();
            frameTime = std::min(std::chrono::duration<float>(now - last).count(), MaxFrameTime);
            last = now;
        }
        const bool keepRunning = _loop.RunFrame(frameTime);
        ++_framesRun;
        if (!keepRunning || Application::IsQuitRequested() || StopSignals::Received() != 0)
            break;
    }
    return Application::ExitCode();
}
} // namespace Platform
