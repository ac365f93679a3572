#pragma once

#include "framework/core/KorEvent.h"
#include "framework/utils/KorFpsCounter.h"
#include "platform/scene/Ref.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Verdalune
{
class FpsMonitorView;

/// Measures the frame rate once per frame (after the engine's pass): a smoothed rate, rounded and
/// clamped to 0..499, and an average over a window of 50 samples that raises
/// EventCriticalFpsReached when it is at or below CriticalFps. Optionally drives an overlay with
/// the version, the rate, an uptime clock and watched values; without one it only measures.
/// Texts come from prebuilt numbers and one reused buffer, so a frame allocates nothing.
class FpsMonitor
{
public:
    using CriticalFpsDelegate = Korvane::KorEvent<float>;

    static constexpr int SampleCount = 50;
    static constexpr int MaxFps = 499;
    static constexpr const char* ViewPath = "UI/FpsMonitor/FpsMonitor";

    static inline CriticalFpsDelegate EventCriticalFpsReached;

    static void Execute();
    /// Loads the overlay and hangs it under the UI root of the object named aUIRootName.
    static void CreateView(std::string_view aUIRootName);

    static float UpdateInterval() { return _updateInterval; }
    static void SetUpdateInterval(float aSeconds) { _updateInterval = aSeconds; }
    static float CriticalFps() { return _criticalFps; }
    static void SetCriticalFps(float aFps) { _criticalFps = aFps; }
    static float UpdateAverageFpsInterval() { return _updateAverageInterval; }
    /// Restarts the window: sampling begins anew, aSeconds / 50 apart.
    static void SetUpdateAverageFpsInterval(float aSeconds);
    /// Without an overlay reads give "" and false, and writes are dropped.
    static std::string Version();
    static void SetVersion(const std::string& aVersion);
    static bool IsVisible();
    static void SetIsVisible(bool aVisible);

    static int Hour() { return _hour; }
    static int Min() { return _min; }
    static int Sec() { return _sec; }
    static float AverageFps() { return _averageFps; }
    static int CurrentFps() { return _currentFps; }
    static bool HasView() { return _hasView; }

    /// Brackets heavy work during which no samples are taken.
    static void BeginHardCalculations() { ++_hardCalcsCount; }
    static void EndHardCalculations();
    /// Starts the uptime clock now.
    static void ResetTime();
    /// Shows aValue under aKey (replacing the value of a key already watched, in its place).
    static void Watch(const std::string& aKey, const std::string& aValue);
    static void Unwatch(const std::string& aKey);
    /// The watched entries as the overlay shows them: key then value, "\n\r" between entries.
    static const std::string& ValuesText();

    /// Back to the start state (tests, a new run); the overlay is forgotten, not destroyed.
    static void Reset();

private:
    static void UpdateFps();
    static void UpdateClock();
    static void UpdateView();
    static void BuildValues();
    static void AppendNumber(int aValue);

    static inline Platform::Ref<FpsMonitorView> _view;
    static inline bool _hasView = false;
    static const std::array<std::string, MaxFps + 1>& Numbers();
    static inline Korvane::KorFpsCounter _counter;
    static inline double _timeOffset = 0;
    static inline double _lastUpdate = 0;
    static inline int _currentFps = 60;
    static inline double _lastUpdateAverage = 0;
    static inline float _updateAverageInterval = 5;
    static inline float _averageStep = 0.1f;
    static inline int _hardCalcsCount = 0;
    static inline std::vector<std::string> _watchList;
    static inline std::vector<std::string> _watchKeys;
    static inline std::string _sb1;
    static inline std::array<float, SampleCount> _fpsStamps{};
    static inline int _fpsStampIndex = 0;
    static inline float _updateInterval = 0.2f;
    static inline float _criticalFps = 25;
    static inline int _hour = 0;
    static inline int _min = 0;
    static inline int _sec = 0;
    static inline float _averageFps = 0;
};
} // namespace Verdalune
