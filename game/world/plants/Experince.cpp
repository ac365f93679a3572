/*
 * Listens to the Plant beside it and, when that plant is revived, adds value to the
 * CharacterUpgrade on the reviving agent's object. Without a Plant it never subscribes.
 */
#include "game/world/plants/Experince.h"

#include "framework/log/A.h"
#include "game/flow/upgrades/CharacterUpgrade.h"
#include "game/world/painting/PaintAgent.h"
#include "game/world/plants/Plant.h"

PLATFORM_DEFINE_TYPE(Verdalune::Experince, "Experince", PLATFORM_FIELD(value).Min(0))

namespace Verdalune
{
void Experince::Start()
{
    _plant = GetComponent<Plant>();
    if (_plant == nullptr)
    {
        Korvane::A::Warning(
            Korvane::A::Format("Experience on '{0}' has no Plant beside it: it gives nothing.",
                               Object().Name()),
            "[Experince]", this);
        return;
    }
    _planted = _plant->EventPlanted.Add([this](PaintAgent* aAgent) { OnPlanted(aAgent); });
}

void Experince::OnDestroy()
{
    Unsubscribe();
}

void Experince::Unsubscribe()
{
    if (_plant != nullptr)
        _plant->EventPlanted.Remove(_planted);
    _planted = 0;
}

void Experince::OnPlanted(PaintAgent* aAgent)
{
    // Unsubscribing first makes the reward a single chance: an agent without a CharacterUpgrade
    // earns nothing, and the plant does not offer it again.
    Unsubscribe();
    if (auto* upgrade = aAgent != nullptr ? aAgent->GetComponent<CharacterUpgrade>() : nullptr)
        upgrade->AddExperience(value);
}
} // namespace Verdalune
