/*
 * Drives growing fields each time it executes and empties the painters at clean-up. A field leaves
 * the engine through its entity once GrowUpUpdate reports that it is done, which ends its ticking
 * but does not touch its blades.
 */
#include "game/world/grass/GrassFieldSystem.h"

#include "framework/core/KorEntity.h"
#include "framework/log/A.h"

namespace Verdalune
{
void GrassFieldSystem::Execute()
{
    ForEachNode(
        [](GrassFieldNode& aNode)
        {
            if (aNode.Field->GrowUpUpdate() && aNode.Field->Entity() != nullptr)
                Korvane::KorEngine::RemoveEntity(*aNode.Field->Entity());
        });
}

void GrassPainterSystem::Cleanup()
{
    int count = 0;
    // This pass only counts the nodes for the log line; the next one releases.
    ForEachNode([&](GrassPainterNode&) { ++count; });
    Korvane::A::Verbose(Korvane::A::Format("CLEANUP. {0}", count), "[GrassPainterSystem]");
    ForEachNode(
        [](GrassPainterNode& aNode)
        {
            Korvane::A::Verbose("CLEANUP IN", "[GrassPainterSystem]");
            aNode.GrassPainter->ReleaseGrass();
        });
}
} // namespace Verdalune
