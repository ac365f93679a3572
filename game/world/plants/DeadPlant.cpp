/*
 * Waits for the ground checker's painted event, then swaps a dead visual for an alive one in a
 * sink phase and a rise phase. Start records the rest positions and subscribes. The first event
 * unsubscribes, resets the phase and adds the entity to the engine; Animate then advances the
 * timer until it returns false. isGrowUp tells the phases apart.
 */
#include "game/world/plants/DeadPlant.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/world/painting/GroundChecker.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

PLATFORM_DEFINE_TYPE(Verdalune::DeadPlant, "DeadPlant", PLATFORM_FIELD(deadVisual),
                     PLATFORM_FIELD(aliveVisual), PLATFORM_FIELD(onlyHide), PLATFORM_FIELD(visibleOffset),
                     PLATFORM_FIELD(hiddenOffset), PLATFORM_FIELD(animationTime).Above(0),
                     PLATFORM_FIELD(growUpCurve))

namespace Verdalune
{
void DeadPlant::Start()
{
    _entity = GetComponent<Korvane::KorEntity>();
    _groundChecker = GetComponent<GroundChecker>();
    if (_entity == nullptr || _groundChecker == nullptr || deadVisual == nullptr ||
        (!onlyHide && aliveVisual == nullptr))
    {
        Korvane::A::Warning(Korvane::A::Format("Dead plant '{0}' needs a KorEntity, a GroundChecker and its "
                                               "visuals: it stays as it is.",
                                               Object().Name()),
                            "[DeadPlant]", this);
        return;
    }
    startDeadLocalPosition = deadVisual->GetTransform().LocalPosition();
    if (!onlyHide)
    {
        // Read before the visual is moved, because Animate adds its offsets to this position; read
        // later, it would already include hiddenOffset.
        startAliveLocalPosition = aliveVisual->GetTransform().LocalPosition();
        aliveVisual->GetTransform().SetLocalPosition(startAliveLocalPosition + hiddenOffset);
        aliveVisual->SetActive(false);
    }
    _groundChecker->EventGroundPainted.AddListener(
        GroundPaintDelegate::Bind<&DeadPlant::OnGroundPainted>(this));
    // Reached only after the checks above, so Unsubscribe has nothing to remove for a plant that
    // failed them.
    _listening = true;
}

void DeadPlant::OnDestroy()
{
    Unsubscribe();
}

void DeadPlant::Unsubscribe()
{
    if (_listening && _groundChecker != nullptr)
        _groundChecker->EventGroundPainted.RemoveListener(
            GroundPaintDelegate::Bind<&DeadPlant::OnGroundPainted>(this));
    _listening = false;
}

void DeadPlant::OnGroundPainted(PaintAgent* /*aAgent*/, const Platform::Vector3& /*aPos*/)
{
    Unsubscribe();
    isGrowUp = false;
    timer = 0;
    if (!_entity->IsAddedToEngine())
        Korvane::KorEngine::AddEntity(*_entity);
}

bool DeadPlant::Animate(float aDeltaTime)
{
    timer += aDeltaTime;
    // With animationTime 0.5 and timer 0.25, b is 0.5, and the default offsets put the dead visual
    // half a unit below its start. The clamp makes an overshooting frame land exactly on the end
    // offset.
    const float b = std::clamp(timer / animationTime, 0.0f, 1.0f);
    if (!isGrowUp)
    {
        if (deadVisual != nullptr)
            deadVisual->GetTransform().SetLocalPosition(startDeadLocalPosition + visibleOffset +
                                                        (hiddenOffset - visibleOffset) * b);
        if (timer <= animationTime)
            return true;
        if (deadVisual != nullptr)
            deadVisual->SetActive(false);
        if (onlyHide)
            return false;
        if (aliveVisual != nullptr)
            aliveVisual->SetActive(true);
        isGrowUp = true;
        // Restarting from 0 gives the rise its full time; the alive visual has stayed at
        // hiddenOffset since Start, so it appears sunk.
        timer = 0;
        return true;
    }
    if (aliveVisual != nullptr)
        aliveVisual->GetTransform().SetLocalPosition(startAliveLocalPosition + hiddenOffset +
                                                     (visibleOffset - hiddenOffset) * b);
    return timer <= animationTime;
}
} // namespace Verdalune
