#pragma once

#include <string>

namespace Korvane
{
class ISystem;

/// Timing of one system inside a KorDebugScenario.
class KorSystemInfo
{
public:
    explicit KorSystemInfo(ISystem& aSystem);

    ISystem* system;
    /// The system's class name without its namespace and a trailing "System" (a scenario's own name).
    std::string name;
    bool isInitializeSystem = false;
    bool isExecuteSystem = false;
    /// Milliseconds of the last Initialize.
    double initialize = 0;
    /// Execute milliseconds since the last reset of the averages.
    double accumulated = 0;
    double minimum = 0;
    double maximum = 0;
    int count = 0;

    void AddSample(double aMilliseconds);
    double Average() const { return count > 0 ? accumulated / count : 0; }
    void ResetAverages();
};
} // namespace Korvane
