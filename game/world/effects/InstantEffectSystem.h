#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "framework/pools/KorPoolable.h"
#include "game/world/effects/InstantEffect.h"

namespace Verdalune
{
/// Counts playing effects down, stops them when their time is up, and returns stopped ones to
/// their pool in the same frame.
class InstantEffectSystem
    : public Korvane::KorStaticSimpleSystem<InstantEffectSystem, InstantEffect, Korvane::KorPoolable>
{
public:
    void UpdateNode(InstantEffect* aEffect, Korvane::KorPoolable* aPoolable) override;
};
} // namespace Verdalune
