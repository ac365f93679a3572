/*
 * Moves a pooled object between use and stock. ReturnToPool only hands the object to its
 * container; the switching itself is done by Extract and Place. Both run the one-shot callback
 * first, then the event.
 */
#include "framework/pools/KorPoolable.h"

#include "framework/core/KorRunOnce.h"
#include "framework/log/A.h"
#include "framework/pools/KorPoolContainer.h"
#include "platform/scene/SceneObject.h"

PLATFORM_DEFINE_TYPE(Korvane::KorPoolable, "KorPoolable")

namespace Korvane
{
KorPoolable* KorPoolable::ReturnToPool()
{
    if (Pool != nullptr)
        Pool->Add(this);
    else
        A::Editor::Warning("Object `" + Name() + "` is not polled and trying to returning to the pool.");
    return this;
}

KorPoolable* KorPoolable::OnExtracted(CallbackDelegate aCallback)
{
    _extractedCallback = std::move(aCallback);
    return this;
}

KorPoolable* KorPoolable::OnReturned(CallbackDelegate aCallback)
{
    _returnedCallback = std::move(aCallback);
    return this;
}

void KorPoolable::Extract()
{
    KorRunOnce(_extractedCallback);
    EventExtractedFromPool.Raise();
    // Activation comes last, so listeners can reset state before the object goes live.
    Object().SetActive(true);
}

void KorPoolable::Place()
{
    KorRunOnce(_returnedCallback);
    EventPlacedToPool.Raise();
    Object().SetActive(false);
}

void KorPoolable::OnDestroy()
{
    // The stock must never hand out a destroyed object.
    if (Pool != nullptr)
        Pool->Forget(this);
    // A later ReturnToPool then only warns instead of reaching the container.
    Pool = nullptr;
}
} // namespace Korvane
