#pragma once

#include "framework/core/KorEvent.h"
#include "platform/scene/Component.h"

#include <functional>

namespace Korvane
{
class KorPoolContainer;

/// Carried by every pooled template. A pooled object registers its entity and resets its state
/// from EventExtractedFromPool, and hands itself back with ReturnToPool when it is done.
class KorPoolable : public Platform::Component
{
    PLATFORM_COMPONENT(KorPoolable, Platform::Component)

public:
    using PoolableDelegate = KorEvent<>;
    using CallbackDelegate = std::function<void()>;

    PoolableDelegate EventExtractedFromPool;
    PoolableDelegate EventPlacedToPool;
    /// The container that made this object; null for objects that did not come from a pool.
    KorPoolContainer* Pool = nullptr;

    /// Back into the stock (deactivated). An object that came from no pool stays as it is, with
    /// a warning.
    KorPoolable* ReturnToPool();
    /// One-shot: runs at the next extraction (return), then is cleared. Replaces an earlier one.
    KorPoolable* OnExtracted(CallbackDelegate aCallback);
    KorPoolable* OnReturned(CallbackDelegate aCallback);

    /// The container's steps of taking out and putting back.
    void Extract();
    void Place();

    void OnDestroy() override;

private:
    CallbackDelegate _extractedCallback;
    CallbackDelegate _returnedCallback;
};
} // namespace Korvane
