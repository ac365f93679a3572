/*
 * Spreads pool building over several engine passes. Presets are gathered first, then StartLoading
 * counts their items and joins the engine. From there Execute builds one batch at a time through
 * the cursor and leaves the engine after the last.
 */
#include "framework/pools/KorPoolLoaderSystem.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "framework/pools/KorPoolPreset.h"
#include "platform/assets/Assets.h"

namespace Korvane
{
KorPoolLoaderSystem* KorPoolLoaderSystem::AddPresets(const std::vector<std::string>& aFileNames)
{
    for (const std::string& fileName : aFileNames)
        AddPreset(fileName);
    return this;
}

KorPoolLoaderSystem* KorPoolLoaderSystem::AddPreset(const std::string& aFileName)
{
    const auto* preset = Platform::Assets::Load<KorPoolPreset>(aFileName);
    A::Assert(preset == nullptr, "Can't load `" + aFileName + "` pool asset!", "[KorPoolLoaderSystem]",
              nullptr, true);
    if (preset != nullptr)
        pools.push_back(preset);
    return this;
}

KorPoolLoaderSystem* KorPoolLoaderSystem::StartLoading()
{
    if (_isStarted)
    {
        A::Editor::Warning("Already started!", "[KorPoolLoaderSystem]");
        return this;
    }
    A::Assert(pools.empty(), "Nothig for loading!", "[KorPoolLoaderSystem]");
    _cursor.Begin(pools);
    AnnounceStart();
    _isStarted = true;
    // Throws std::bad_weak_ptr unless a shared pointer already owns this loader.
    KorEngine::Add(shared_from_this(), 0);
    return this;
}

void KorPoolLoaderSystem::Execute()
{
    if (!_isStarted)
        return;
    // With 12 items and countPerStep 5, three passes build 5, 5 and 2; progress reads about 0.42,
    // 0.83 and 1.
    _cursor.Step(pools, countPerStep);
    EventProcess.Raise(*this, _cursor.Progress());
    if (!_cursor.IsDone())
        return;
    _isStarted = false;
    AnnounceComplete();
    KorEngine::Remove(this);
}
} // namespace Korvane
