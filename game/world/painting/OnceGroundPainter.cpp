/*
 * Fires a single shot from Start through the PaintAgent on the same object; initializing the agent
 * first is harmless if its own Start already did so.
 */
#include "game/world/painting/OnceGroundPainter.h"

#include "framework/log/A.h"
#include "game/world/painting/PaintAgent.h"

PLATFORM_DEFINE_TYPE(Verdalune::OnceGroundPainter, "OnceGroundPainter")

namespace Verdalune
{
void OnceGroundPainter::Start()
{
    PaintAgent* agent = GetComponent<PaintAgent>();
    if (agent == nullptr)
    {
        Korvane::A::Warning(Korvane::A::Format("'{0}' has no PaintAgent to paint with.", Object().Name()),
                            "[OnceGroundPainter]", this);
        return;
    }
    agent->Initialize();
    agent->Paint();
}
} // namespace Verdalune
