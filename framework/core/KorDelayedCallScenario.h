#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/KorScenario.h"
#include "framework/core/PendingChange.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Korvane
{
/// Counts the scheduled delayed calls down in its Execute, scaled or real time per call, from
/// the last scheduled to the first. Calls added or removed while the walk runs (by a firing
/// action) are applied after it, so a call scheduled by an action is first counted next frame.
class KorDelayedCallScenario : public KorScenario
{
public:
    KorDelayedCallScenario() : KorScenario("Delayed Call Scenario") {}

    using KorScenario::Add;
    using KorScenario::Remove;
    void Add(std::shared_ptr<DelayedCall<>> aCall);
    /// Unschedules aCall if it is scheduled (or recorded for scheduling).
    void Remove(DelayedCall<>& aCall);
    std::size_t CallCount() const { return _delayedCalls.size(); }

    /// Unschedules every call.
    void RemovedFromEngine() override;
    void Execute() override;

private:
    void Unlock();

    int _lockCount = 0;
    std::vector<std::shared_ptr<DelayedCall<>>> _delayedCalls;
    std::vector<std::pair<std::shared_ptr<DelayedCall<>>, PendingChange>> _callPending;
    bool _applying = false;
};
} // namespace Korvane
