#include "framework/pools/KorPoolLoader.h"

#include "framework/log/A.h"
#include "framework/pools/KorPoolPreset.h"
#include "platform/app/Routines.h"

PLATFORM_DEFINE_TYPE(Korvane::KorPoolLoader, "KorPoolLoader", PLATFORM_FIELD(pools),
                     PLATFORM_FIELD(countPerStep), PLATFORM_FIELD(loadOnStart))

namespace Korvane
{
KorPoolLoader* KorPoolLoader::StartLoading()
{
    if (_isStarted)
        return this;
    A::Assert(pools.empty(), "Nothing for pooling!", "[KorPoolLoader]");
    // A preset reference that did not resolve would stop the walk.
    std::erase(pools, nullptr);
    _isStarted = true;
    _announced = false;
    _cursor.Begin(pools);
    Platform::Routines::Start([this] { return Step(); }, this);
    return this;
}

bool KorPoolLoader::Step()
{
    // Routines take their first step in the frame after they start, which is the wait.
    if (!_announced)
    {
        _announced = true;
        AnnounceStart();
    }
    _cursor.Step(pools, countPerStep);
    EventProcess.Raise(*this, _cursor.Progress());
    if (!_cursor.IsDone())
        return false;
    AnnounceComplete();
    _isStarted = false;
    return true;
}

void KorPoolLoader::Start()
{
    if (loadOnStart)
        StartLoading();
}

void KorPoolLoader::OnDestroy()
{
    Platform::Routines::StopOwner(this);
}
} // namespace Korvane
