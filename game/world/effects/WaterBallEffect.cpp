#include "game/world/effects/WaterBallEffect.h"

#include "framework/core/KorEntity.h"
#include "framework/pools/KorPoolable.h"

PLATFORM_DEFINE_TYPE(Verdalune::WaterBallEffect, "WaterBallEffect")

namespace Verdalune
{
// Linked when the object is made rather than when it starts: the first extraction from the pool
// activates it before any Start runs.
void WaterBallEffect::Awake()
{
    _link.Link(GetComponent<Korvane::KorPoolable>(), GetComponent<Korvane::KorEntity>());
}
} // namespace Verdalune
