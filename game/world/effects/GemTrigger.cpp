/*
 * Answers an entry into the pickup's trigger with a coin label, a sound and an effect, then
 * switches the object off. Awake caches the transform and the two optional sets beside it. The
 * label, the sound and the effect are independent: one that is missing is skipped, and the pickup
 * still disappears.
 */
#include "game/world/effects/GemTrigger.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/ui/flyinglabels/FlyingLabelsController.h"
#include "game/ui/flyinglabels/LabelKind.h"
#include "game/ui/menu/Menu.h"
#include "game/world/effects/EffectSet.h"
#include "game/world/effects/SoundSet.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_DEFINE_TYPE(Verdalune::GemTrigger, "GemTrigger")

namespace Verdalune
{
void GemTrigger::Awake()
{
    _t = &GetTransform();
    _soundSet = GetComponent<SoundSet>();
    _effectSet = GetComponent<EffectSet>();
}

void GemTrigger::OnTriggerEnter(Platform::Collider& aOther)
{
    // Looked up at each entry, so a menu created after Awake is still found.
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    if (auto* labels = menu != nullptr ? menu->GetController<FlyingLabelsController>() : nullptr)
        labels->SpawnLabel(1, aOther.GetTransform().Position(), LabelKind::Coin,
                           FlyingLabelsController::ValueMode::Add);
    else
        Korvane::A::Verbose("No flying labels: the pickup shows no label.", "[GemTrigger]", this);
    // The sound and effect belong to the pickup's place, while the label appears at the collider
    // that entered.
    const Platform::Vector3 position = _t->Position();
    if (_soundSet != nullptr)
        _soundSet->Play(SoundId::Pickup, position);
    // A pickup at height 0.5 shows its effect at height 2.
    if (_effectSet != nullptr)
        _effectSet->Play(EffectId::Pickup, position + Platform::Vector3(0, EffectHeight, 0));
    // Comes last, after the object's own sets have been used. The object is deactivated, not
    // destroyed, so it can be switched on again.
    Object().SetActive(false);
}
} // namespace Verdalune
