#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/pools/KorPoolLoadCursor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvane
{
class KorPoolPreset;

/// Fills the pools from presets over several frames: StartLoading adds the loader to the engine's
/// root scenario at priority 0, each execute pass builds countPerStep containers, and the last
/// one removes it again. The caller keeps it in a shared pointer (the root scenario shares it).
class KorPoolLoaderSystem : public ISystem,
                            public IExecuteSystem,
                            public std::enable_shared_from_this<KorPoolLoaderSystem>
{
public:
    using PoolLoaderDelegate = KorEvent<KorPoolLoaderSystem&>;
    using PoolLoaderProgressDelegate = KorEvent<KorPoolLoaderSystem&, float>;
    using CallbackDelegate = std::function<void(KorPoolLoaderSystem&)>;

    PoolLoaderDelegate EventStart;
    PoolLoaderDelegate EventComplete;
    /// Progress 0..1 after every step.
    PoolLoaderProgressDelegate EventProcess;
    std::vector<const KorPoolPreset*> pools;
    int countPerStep = 5;

    /// Loads the preset at each resource path, in order.
    KorPoolLoaderSystem* AddPresets(const std::vector<std::string>& aFileNames);
    /// Loads the preset at aFileName and appends it; a preset that can't be loaded is reported
    /// and left out.
    KorPoolLoaderSystem* AddPreset(const std::string& aFileName);
    /// One-shot, replacing an earlier one.
    KorPoolLoaderSystem* OnStart(CallbackDelegate aCallback);
    KorPoolLoaderSystem* OnComplete(CallbackDelegate aCallback);
    KorPoolLoaderSystem* StartLoading();

    bool IsStarted() const { return _isStarted; }
    const KorPoolLoadCursor& Cursor() const { return _cursor; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override;

private:
    KorPoolLoadCursor _cursor;
    bool _isStarted = false;
    CallbackDelegate _startCallback;
    CallbackDelegate _completeCallback;
};
} // namespace Korvane
