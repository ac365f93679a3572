/*
 * Counts a delay down and runs the stored action once. Update and Kill reach the action through
 * virtual methods, so calls with arguments share this code.
 */
#include "framework/core/DelayedCall.h"

#include "framework/core/KorDelayed.h"
#include "framework/core/KorDelayedCallScenario.h"

namespace Korvane
{
bool DelayedCall<>::Update(float aDeltaTime)
{
    delay -= aDeltaTime;
    if (delay > 0)
        return false;
    // A call without an action still reports that it is done.
    if (HasProcess())
        Fire();
    return true;
}

DelayedCall<>& DelayedCall<>::SetProcess(Process aProcess)
{
    _process = std::move(aProcess);
    return *this;
}

DelayedCall<>& DelayedCall<>::SetUpdate(bool aIsUnscaledTime)
{
    isUnscaledTime = aIsUnscaledTime;
    return *this;
}

void DelayedCall<>::Kill()
{
    DropProcess();
    if (KorDelayedCallScenario* scenario = KorDelayed::FindScenario())
        scenario->Remove(*this);
}

void DelayedCall<>::Fire()
{
    // Moved out first: the action may kill its own call.
    Process process = std::move(_process);
    _process = nullptr;
    process();
}
} // namespace Korvane
