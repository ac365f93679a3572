#include "framework/core/KorDelayed.h"

#include "framework/core/KorDelayedCallScenario.h"
#include "framework/core/KorEngine.h"

namespace Korvane
{
namespace
{
// The root scenario owns it; when that root goes away (a test reset, a replaced root) the
// next use makes a new one instead of reaching into a dead scenario.
std::weak_ptr<KorDelayedCallScenario>& Current()
{
    static std::weak_ptr<KorDelayedCallScenario> scenario;
    return scenario;
}
} // namespace

KorDelayedCallScenario& KorDelayed::Scenario()
{
    if (std::shared_ptr<KorDelayedCallScenario> scenario = Current().lock())
        return *scenario;
    auto scenario = std::make_shared<KorDelayedCallScenario>();
    Current() = scenario;
    KorEngine::Add(scenario, -1);
    return *scenario;
}

KorDelayedCallScenario* KorDelayed::FindScenario()
{
    return Current().lock().get();
}

std::shared_ptr<DelayedCall<>> KorDelayed::Call(float aDelay, std::function<void()> aFunc)
{
    auto call = std::make_shared<DelayedCall<>>();
    call->SetProcess(std::move(aFunc));
    Schedule(call, aDelay);
    return call;
}

void KorDelayed::Schedule(const std::shared_ptr<DelayedCall<>>& aCall, float aDelay)
{
    aCall->delay = aDelay;
    Scenario().Add(aCall);
}
} // namespace Korvane
