#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/world/grass/GrassNodes.h"

namespace Verdalune
{
/// Raises the blades of every growing grass field; a field whose blades have all risen leaves the
/// engine and stays as it is.
class GrassFieldSystem : public Korvane::KorNodeListSystem<GrassFieldNode>
{
public:
    void Execute() override;
};

/// At a level's clean-up, returns every grass field the level grew to its pool.
class GrassPainterSystem : public Korvane::KorNodeListSystem<GrassPainterNode>, public Korvane::ICleanupSystem
{
public:
    void Cleanup() override;
};
} // namespace Verdalune
