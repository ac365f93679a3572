#pragma once

#include "framework/core/KorEvent.h"
#include "framework/core/KorRunOnce.h"

#include <functional>
#include <utility>

namespace Korvane
{
/// What both pool loaders (the scene component and the engine system) tell their listeners:
/// the start, the progress after every step and the end, as events and as one-shot callbacks.
/// TLoader is the loader itself, which the events and callbacks are given.
template <class TLoader>
class KorPoolLoaderEvents
{
public:
    using PoolLoaderDelegate = KorEvent<TLoader&>;
    using PoolLoaderProgressDelegate = KorEvent<TLoader&, float>;
    using CallbackDelegate = std::function<void(TLoader&)>;

    PoolLoaderDelegate EventStart;
    PoolLoaderDelegate EventComplete;
    /// Progress 0..1 after every step.
    PoolLoaderProgressDelegate EventProcess;

    /// One-shot, replacing an earlier one.
    TLoader* OnStart(CallbackDelegate aCallback)
    {
        _startCallback = std::move(aCallback);
        return &Self();
    }
    TLoader* OnComplete(CallbackDelegate aCallback)
    {
        _completeCallback = std::move(aCallback);
        return &Self();
    }

protected:
    void AnnounceStart()
    {
        EventStart.Raise(Self());
        KorRunOnce(_startCallback, Self());
    }
    void AnnounceComplete()
    {
        EventComplete.Raise(Self());
        KorRunOnce(_completeCallback, Self());
    }

private:
    TLoader& Self() { return static_cast<TLoader&>(*this); }

    CallbackDelegate _startCallback;
    CallbackDelegate _completeCallback;
};
} // namespace Korvane
