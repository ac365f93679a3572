/*
 * Runs a tuft of blades through its life in and out of a pool. Awake collects the blades and hooks
 * the pool events: extraction adds the entity and starts the blades, return removes the entity and
 * hides them. In between, GrowUpUpdate has to be called each frame while the blades rise.
 */
#include "game/world/grass/GrassField.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "framework/pools/KorPoolable.h"
#include "game/world/grass/Grass.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

PLATFORM_DEFINE_TYPE(Verdalune::GrassField, "GrassField", PLATFORM_FIELD(moveCurve))

namespace Verdalune
{
void GrassField::Awake()
{
    _entity = GetComponent<Korvane::KorEntity>();
    _poolable = GetComponent<Korvane::KorPoolable>();
    grasses.clear();
    Object().GetComponentsInChildren(grasses, true);
    // Seeds the shared block from the first blade's first renderer, so overrides already set there
    // are kept when the block is written to the blades.
    if (!grasses.empty() && !grasses.front()->rendererComponents.empty())
        if (const Platform::MeshRenderer* first = grasses.front()->rendererComponents.front())
            first->GetPropertyBlock(_materialPropertyBlock);
    if (_entity == nullptr || _poolable == nullptr)
        Korvane::A::Warning(
            Korvane::A::Format("Grass field '{0}' needs a KorEntity and a KorPoolable: it never grows.",
                               Object().Name()),
            "[GrassField]", this);
    else
    {
        _taken = _poolable->EventExtractedFromPool.Add([this] { OnGroundPainted(); });
        _returned = _poolable->EventPlacedToPool.Add(
            [this]
            {
                // The entity is still in the engine only if the field goes back before its blades
                // have finished rising.
                if (_entity->IsAddedToEngine())
                    Korvane::KorEngine::RemoveEntity(*_entity);
                HideGrass();
            });
    }
    HideGrass();
}

void GrassField::OnDestroy()
{
    if (_poolable != nullptr)
    {
        // Both handlers capture this and must go before the component does.
        _poolable->EventExtractedFromPool.Remove(_taken);
        _poolable->EventPlacedToPool.Remove(_returned);
    }
    _taken = _returned = 0;
}

void GrassField::OnGroundPainted()
{
    if (_entity != nullptr && !_entity->IsAddedToEngine())
        Korvane::KorEngine::AddEntity(*_entity);
    ShowGrass();
}

void GrassField::HideGrass()
{
    for (Grass* grass : grasses)
    {
        // The hidden offset is written before the blade is switched off, so it does not keep its
        // grown position.
        grass->ApplyPos(grass->hiddenPos, _materialPropertyBlock);
        grass->Object().SetActive(false);
    }
}

void GrassField::ShowGrass()
{
    for (std::size_t i = 0; i < grasses.size(); ++i)
    {
        Grass& grass = *grasses[i];
        // Blade 0 starts at once and blade 10 after 0.75 seconds. The delay is set before Show,
        // which reads it when it sets up the step.
        grass.SetDelay(BladeDelay * static_cast<float>(i));
        grass.SetRandomRotation();
        // No offset written here: the blade stays inactive until its first tick writes one.
        grass.Show(true, Platform::Random::Range(MinBladeTime, MaxBladeTime));
    }
}

bool GrassField::GrowUpUpdate()
{
    const float dt = Platform::Time::DeltaTime();
    std::size_t finished = 0;
    // Every blade is ticked even when an earlier one is unfinished; stopping at the first would
    // hold back the rest.
    for (Grass* grass : grasses)
        finished += grass->Tick(dt, moveCurve, _materialPropertyBlock) ? 1 : 0;
    return finished == grasses.size();
}

void GrassField::Release()
{
    if (_poolable != nullptr)
        _poolable->ReturnToPool();
}
} // namespace Verdalune
