#include "framework/core/KorDelayedCallScenario.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace Korvane
{
void KorDelayedCallScenario::Add(std::shared_ptr<DelayedCall<>> aCall)
{
    if (aCall == nullptr)
        return;
    if (_lockCount > 0)
    {
        _callPending.emplace_back(std::move(aCall), PendingChange::Add);
        return;
    }
    _delayedCalls.push_back(std::move(aCall));
}

void KorDelayedCallScenario::Remove(DelayedCall<>& aCall)
{
    const auto same = [&aCall](const std::shared_ptr<DelayedCall<>>& aListed)
    { return aListed.get() == &aCall; };
    if (_lockCount > 0)
    {
        // The pending entry needs an owner; a call that is neither listed nor recorded has none
        // and nothing to undo.
        auto listed = std::find_if(_delayedCalls.begin(), _delayedCalls.end(), same);
        if (listed != _delayedCalls.end())
        {
            _callPending.emplace_back(*listed, PendingChange::Remove);
            return;
        }
        for (const auto& [call, change] : _callPending)
            if (change == PendingChange::Add && call.get() == &aCall)
            {
                _callPending.emplace_back(call, PendingChange::Remove);
                return;
            }
        return;
    }
    if (auto it = std::find_if(_delayedCalls.begin(), _delayedCalls.end(), same); it != _delayedCalls.end())
        _delayedCalls.erase(it);
}

void KorDelayedCallScenario::RemovedFromEngine()
{
    _delayedCalls.clear();
    _callPending.clear();
}

void KorDelayedCallScenario::Execute()
{
    KorScenario::Execute();
    ++_lockCount;
    // Unlocks even when an action throws, so later calls are not queued forever.
    struct Release
    {
        KorDelayedCallScenario& scenario;
        ~Release() { scenario.Unlock(); }
    } release{*this};
    const float deltaTime = Platform::Time::DeltaTime();
    const float unscaledDeltaTime = Platform::Time::UnscaledDeltaTime();
    for (std::size_t i = _delayedCalls.size(); i-- > 0;)
    {
        // An action may take this scenario out of the engine, which unschedules every call: the
        // running one is kept alive here, and the walk ends on the emptied list.
        if (i >= _delayedCalls.size())
            continue;
        const std::shared_ptr<DelayedCall<>> call = _delayedCalls[i];
        if (call->Update(call->isUnscaledTime ? unscaledDeltaTime : deltaTime) && i < _delayedCalls.size() &&
            _delayedCalls[i] == call)
            _delayedCalls.erase(_delayedCalls.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void KorDelayedCallScenario::Unlock()
{
    if (--_lockCount > 0)
        return;
    _lockCount = 0;
    Detail::ReplayPending(
        _callPending, _applying,
        [this](const std::pair<std::shared_ptr<DelayedCall<>>, PendingChange>& aEntry)
        {
            if (aEntry.second == PendingChange::Add)
                Add(aEntry.first);
            else
                Remove(*aEntry.first);
        },
        [this] { return _lockCount > 0; });
}
} // namespace Korvane
