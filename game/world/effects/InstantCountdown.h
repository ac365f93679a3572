#pragma once

#include "framework/pools/KorPoolable.h"
#include "platform/time/Time.h"

namespace Verdalune
{
/// The count-down the pooled one-shots share: a playing instance loses the frame's time and stops
/// at 0; a stopped one goes back to its pool in the same frame.
template <class TInstant>
void CountDownAndReturn(TInstant& aInstant, Korvane::KorPoolable& aPoolable)
{
    if (aInstant.IsPlaying())
    {
        aInstant.SetDuration(aInstant.Duration() - Platform::Time::DeltaTime());
        if (aInstant.Duration() <= 0)
            aInstant.Stop();
    }
    if (aInstant.IsStopped())
    {
        aInstant.SetStopped(false);
        aPoolable.ReturnToPool();
    }
}
} // namespace Verdalune
