#include "platform/app/AppRunner.h"

#include "platform/app/Application.h"
#include "platform/app/StopSignals.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Platform
{
AppRunner::AppRunner(World& aWorld, AppBackend& aBackend, const AppConfig& aConfig)
    : _loop(aWorld, aBackend), _config(aConfig)
{
}

int AppRunner::Run()
{
    Application::CancelQuit();
    _fixedFrameTime = _config.FixedFrameTime();
    _last = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    // 0 frames per second: one frame per animation frame of the page. The last argument keeps
    // this stack (the world, the backend, this runner) alive for the loop.
    emscripten_set_main_loop_arg(
        [](void* aRunner)
        {
            if (!static_cast<AppRunner*>(aRunner)->Step())
                emscripten_cancel_main_loop();
        },
        this, 0, true);
#else
    while (Step())
    {
    }
#endif
    return Application::ExitCode();
}

bool AppRunner::Step()
{
    if (_config.frames > 0 && _framesRun >= _config.frames)
        return false;
    float frameTime = _fixedFrameTime;
    if (frameTime <= 0)
    {
        const auto now = std::chrono::steady_clock::now();
        frameTime = std::min(std::chrono::duration<float>(now - _last).count(), MaxFrameTime);
        _last = now;
    }
    const bool keepRunning = _loop.RunFrame(frameTime);
    ++_framesRun;
    return keepRunning && !Application::IsQuitRequested() && StopSignals::Received() == 0;
}
} // namespace Platform
