#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "framework/pools/KorPoolable.h"
#include "game/world/effects/InstantSound.h"

namespace Verdalune
{
/// Counts playing sounds down, stops them when their clip is over, and returns stopped ones to
/// their pool in the same frame.
class InstantSoundSystem
    : public Korvane::KorStaticSimpleSystem<InstantSoundSystem, InstantSound, Korvane::KorPoolable>
{
public:
    void UpdateNode(InstantSound* aSound, Korvane::KorPoolable* aPoolable) override;
};
} // namespace Verdalune
