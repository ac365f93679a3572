#pragma once

#include "framework/core/KorEvent.h"
#include "framework/pools/KorPoolLoadCursor.h"
#include "platform/scene/Component.h"

#include <functional>
#include <vector>

namespace Korvane
{
class KorPoolPreset;

/// The pool loader as a scene component, for scenes that fill their pools without the engine:
/// a routine waits one frame, announces the start, then builds countPerStep containers per frame.
class KorPoolLoader : public Platform::Component
{
    PLATFORM_COMPONENT(KorPoolLoader, Platform::Component)

public:
    using PoolLoaderDelegate = KorEvent<KorPoolLoader&>;
    using PoolLoaderProgressDelegate = KorEvent<KorPoolLoader&, float>;
    using CallbackDelegate = std::function<void(KorPoolLoader&)>;

    PoolLoaderDelegate EventStart;
    PoolLoaderDelegate EventComplete;
    PoolLoaderProgressDelegate EventProcess;
    std::vector<const KorPoolPreset*> pools;
    int countPerStep = 5;
    /// Starts by itself in the component's first frame.
    bool loadOnStart = false;

    /// One-shot, replacing an earlier one.
    KorPoolLoader* OnStart(CallbackDelegate aCallback);
    KorPoolLoader* OnComplete(CallbackDelegate aCallback);
    KorPoolLoader* StartLoading();

    bool IsStarted() const { return _isStarted; }
    const KorPoolLoadCursor& Cursor() const { return _cursor; }

    void Start() override;
    void OnDestroy() override;

private:
    bool Step();

    KorPoolLoadCursor _cursor;
    bool _isStarted = false;
    bool _announced = false;
    CallbackDelegate _startCallback;
    CallbackDelegate _completeCallback;
};
} // namespace Korvane
