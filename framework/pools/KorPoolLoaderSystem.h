#pragma once

#include "framework/core/ISystem.h"
#include "framework/pools/KorPoolLoadCursor.h"
#include "framework/pools/KorPoolLoaderEvents.h"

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
                            public KorPoolLoaderEvents<KorPoolLoaderSystem>,
                            public std::enable_shared_from_this<KorPoolLoaderSystem>
{
public:
    std::vector<const KorPoolPreset*> pools;
    int countPerStep = 5;

    /// Loads the preset at each resource path, in order.
    KorPoolLoaderSystem* AddPresets(const std::vector<std::string>& aFileNames);
    /// Loads the preset at aFileName and appends it; a preset that can't be loaded is reported
    /// and left out.
    KorPoolLoaderSystem* AddPreset(const std::string& aFileName);
    KorPoolLoaderSystem* StartLoading();

    bool IsStarted() const { return _isStarted; }
    const KorPoolLoadCursor& Cursor() const { return _cursor; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override;

private:
    KorPoolLoadCursor _cursor;
    bool _isStarted = false;
};
} // namespace Korvane
