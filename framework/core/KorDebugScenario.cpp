/*
 * Times the Initialize and Execute calls of a scenario's systems and shows the totals in the name
 * of its view. Add creates one KorSystemInfo per system and indexes it by interface pointer, the
 * passes look it up there to store their timings, and Remove drops it. After every
 * avgResetDuration enabled Execute passes, the summary is written and the averages start again.
 */
#include "framework/core/KorDebugScenario.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Korvane
{
namespace
{
using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time cannot distort a measurement.
double MillisecondsSince(Clock::time_point aStart)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - aStart).count();
}

std::string CountText(int aCount)
{
    return aCount > 100 ? ">100" : std::to_string(aCount);
}

// "0.###": at most three decimals, no trailing zeros.
std::string MillisecondsText(double aMilliseconds)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.3f", aMilliseconds);
    std::string result = text;
    // The search stops at the point, so zeros before it survive: "1.500" becomes "1.5", and
    // "10.000" becomes "10." and then "10".
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.')
        result.pop_back();
    return result;
}
} // namespace

ISystem* KorDebugScenario::Add(std::shared_ptr<ISystem> aSystem, int aPriority)
{
    // While locked, the base only records the addition; the replay comes back through this
    // override and creates the info then. A system added twice shares one info.
    if (aSystem != nullptr && !IsLocked() && Info(*aSystem) == nullptr)
    {
        auto info = std::make_unique<KorSystemInfo>(*aSystem);
        // The walks hand out interface references, whose addresses can differ from that of the
        // ISystem, so each map is keyed by its own interface.
        if (auto* initialize = dynamic_cast<IInitializeSystem*>(aSystem.get()))
            _byInitialize[initialize] = info.get();
        if (auto* execute = dynamic_cast<IExecuteSystem*>(aSystem.get()))
            _byExecute[execute] = info.get();
        _infos.push_back(std::move(info));
    }
    return KorScenario::Add(std::move(aSystem), aPriority);
}

std::shared_ptr<ISystem> KorDebugScenario::Remove(ISystem* aSystem)
{
    // Read before the base call, because the RemovedFromEngine hook could change the lock. A
    // removal that was only recorded must keep its info.
    const bool locked = IsLocked();
    std::shared_ptr<ISystem> removed = KorScenario::Remove(aSystem);
    if (removed != nullptr && !locked)
    {
        // The maps hold plain pointers into _infos and these tests follow them, so _infos must be
        // erased last.
        std::erase_if(_byInitialize,
                      [aSystem](const auto& aEntry) { return aEntry.second->system == aSystem; });
        std::erase_if(_byExecute, [aSystem](const auto& aEntry) { return aEntry.second->system == aSystem; });
        std::erase_if(_infos, [aSystem](const auto& aInfo) { return aInfo->system == aSystem; });
    }
    return removed;
}

void KorDebugScenario::Initialize()
{
    Walk(InitializeSystems(),
         [this](IInitializeSystem& aSystem)
         {
             const Clock::time_point start = Clock::now();
             aSystem.Initialize();
             // Looked up only after the call: a system that removes itself in Initialize has lost
             // its info by now, and an earlier pointer would dangle.
             if (auto it = _byInitialize.find(&aSystem); it != _byInitialize.end())
                 it->second->initialize = MillisecondsSince(start);
         });
}

void KorDebugScenario::Execute()
{
    if (!IsEnabled())
        return;
    Walk(ExecuteSystems(),
         [this](IExecuteSystem& aSystem)
         {
             const Clock::time_point start = Clock::now();
             aSystem.Execute();
             if (auto it = _byExecute.find(&aSystem); it != _byExecute.end())
                 it->second->AddSample(MillisecondsSince(start));
         });
    if (++_frames < static_cast<int>(avgResetDuration))
        return;
    _frames = 0;
    // The summary reads the averages, so it must come before their reset, which happens even
    // without a view.
    if (view != nullptr)
        view->SetName(Summary());
    for (const auto& info : _infos)
        info->ResetAverages();
}

const KorSystemInfo* KorDebugScenario::Info(const ISystem& aSystem) const
{
    for (const auto& info : _infos)
        if (info->system == &aSystem)
            return info.get();
    return nullptr;
}

std::string KorDebugScenario::Summary() const
{
    int initializeCount = 0;
    int executeCount = 0;
    double milliseconds = 0;
    // Goes by info, so a system listed twice counts once. The time is the sum of the averages of
    // the execute systems.
    for (const auto& info : _infos)
    {
        initializeCount += info->isInitializeSystem ? 1 : 0;
        if (info->isExecuteSystem)
        {
            ++executeCount;
            milliseconds += info->Average();
        }
    }
    return Name() + " (" + CountText(initializeCount) + " ini, " + CountText(executeCount) + " exe, " +
           MillisecondsText(milliseconds) + " ms)";
}
} // namespace Korvane
