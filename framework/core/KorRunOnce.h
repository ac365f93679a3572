#pragma once

#include <utility>

namespace Korvane
{
/// Runs a one-shot callback and empties it. It is moved out before it runs, so that it may set
/// a new callback in its place. An empty callback does nothing.
template <class TCallback, class... TArgs>
void KorRunOnce(TCallback& aCallback, TArgs&&... aArgs)
{
    if (!aCallback)
        return;
    TCallback callback = std::move(aCallback);
    aCallback = nullptr;
    callback(std::forward<TArgs>(aArgs)...);
}
} // namespace Korvane
