#pragma once

#include "framework/core/DelayedCall.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Korvane
{
class KorDelayedCallScenario;

/// The shared one-shot timer: Call(aDelay, aFunc) runs aFunc once, aDelay seconds of game time
/// later (SetUpdate(true) on the returned call counts real time instead). A delay of 0 or less
/// runs in the next delayed-call pass. The calls are counted down by a scenario that is added
/// to the engine's root at priority -1 on first use.
class KorDelayed
{
public:
    /// The delayed-call scenario, made and added to the root on first use (and again after the
    /// root it lived in is gone).
    static KorDelayedCallScenario& Scenario();
    /// The scenario if it exists; never makes one.
    static KorDelayedCallScenario* FindScenario();

    static std::shared_ptr<DelayedCall<>> Call(float aDelay, std::function<void()> aFunc);
    /// With one to four arguments, stored now and handed to aFunc when it runs.
    template <class... TArgs>
    static std::shared_ptr<DelayedCall<TArgs...>>
    Call(float aDelay, std::type_identity_t<std::function<void(TArgs...)>> aFunc, TArgs... aArgs)
    {
        auto call = std::make_shared<DelayedCall<TArgs...>>();
        call->SetProcess(std::move(aFunc));
        call->SetArgumens(std::move(aArgs)...);
        Schedule(call, aDelay);
        return call;
    }

private:
    static void Schedule(const std::shared_ptr<DelayedCall<>>& aCall, float aDelay);
};
} // namespace Korvane
