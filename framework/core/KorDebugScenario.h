#pragma once

#include "framework/core/KorScenario.h"
#include "framework/core/KorSystemInfo.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform
{
class SceneObject;
}

namespace Korvane
{
/// Frames between two resets of the averages of a KorDebugScenario.
enum class AvgResetDuration
{
    Always = 1,
    VeryFast = 30,
    Fast = 60,
    Normal = 120,
    Slow = 300,
    Never = 2147483647
};

/// A scenario that times each of its systems' Initialize and Execute with a stopwatch. When the
/// averages are reset it writes a summary ("Gameplay (3 ini, 15 exe, 0.25 ms)") into the name
/// of its view object, if it has one. For profiling; it costs a clock read per system and step.
class KorDebugScenario : public KorScenario
{
public:
    explicit KorDebugScenario(std::string aName) : KorScenario(std::move(aName)) {}

    AvgResetDuration avgResetDuration = AvgResetDuration::Normal;
    /// The object whose name shows the summary; null for none.
    Platform::SceneObject* view = nullptr;

    using KorScenario::Add;
    using KorScenario::Remove;
    ISystem* Add(std::shared_ptr<ISystem> aSystem, int aPriority) override;
    std::shared_ptr<ISystem> Remove(ISystem* aSystem) override;
    void Initialize() override;
    void Execute() override;

    /// The timing of aSystem, or null when it is not in this scenario.
    const KorSystemInfo* Info(const ISystem& aSystem) const;
    /// Name, counts of initialise and execute systems (above 100 shown as ">100") and the sum of
    /// the execute averages in milliseconds with up to three decimals.
    std::string Summary() const;

private:
    std::vector<std::unique_ptr<KorSystemInfo>> _infos;
    std::unordered_map<const IInitializeSystem*, KorSystemInfo*> _byInitialize;
    std::unordered_map<const IExecuteSystem*, KorSystemInfo*> _byExecute;
    int _frames = 0;
};
} // namespace Korvane
