#pragma once

#include "platform/app/AppConfig.h"

#include <functional>
#include <utility>
#include <vector>

namespace Platform
{
/// The running program: its configuration, the wish to quit and the frame rate asked for.
class Application
{
public:
    static const AppConfig& Config() { return _config; }
    static void SetConfig(const AppConfig& aConfig) { _config = aConfig; }

    /// Ends the run after the current frame with aExitCode.
    static void Quit(int aExitCode = 0)
    {
        _quitRequested = true;
        _exitCode = aExitCode;
    }
    static bool IsQuitRequested() { return _quitRequested; }
    static int ExitCode() { return _exitCode; }
    /// Forgets an earlier Quit (a new run starts).
    static void CancelQuit()
    {
        _quitRequested = false;
        _exitCode = 0;
    }

    /// The application's version ("0.1.0"), as the build was told.
    static const char* Version();

    /// Frames per second the window backend paces to when vsync does not; 0 or less: no pacing.
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int aFramesPerSecond) { _targetFrameRate = aFramesPerSecond; }

    /// Runs aReport once when the frame loop has ended, while the world still stands (a run's
    /// closing figures). Reports run in the order they were added, then are forgotten.
    static void AddRunEndReport(std::function<void()> aReport)
    {
        _runEndReports.push_back(std::move(aReport));
    }
    static void RunEnded()
    {
        std::vector<std::function<void()>> reports;
        reports.swap(_runEndReports);
        for (const auto& report : reports)
            report();
    }

private:
    static inline AppConfig _config;
    static inline std::vector<std::function<void()>> _runEndReports;
    static inline bool _quitRequested = false;
    static inline int _exitCode = 0;
    static inline int _targetFrameRate = 0;
};
} // namespace Platform
