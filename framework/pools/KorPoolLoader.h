#pragma once

#include "framework/pools/KorPoolLoadCursor.h"
#include "framework/pools/KorPoolLoaderEvents.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Korvane
{
class KorPoolPreset;

/// The pool loader as a scene component, for scenes that fill their pools without the engine:
/// a routine waits one frame, announces the start, then builds countPerStep containers per frame.
class KorPoolLoader : public Platform::Component, public KorPoolLoaderEvents<KorPoolLoader>
{
    PLATFORM_COMPONENT(KorPoolLoader, Platform::Component)

public:
    std::vector<const KorPoolPreset*> pools;
    int countPerStep = 5;
    /// Starts by itself in the component's first frame.
    bool loadOnStart = false;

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
};
} // namespace Korvane
