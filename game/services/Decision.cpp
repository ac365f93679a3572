/*
 * Each variant's Execute writes one fixed line to the log, which shows which decision ran, and
 * changes nothing else.
 */
#include "game/services/Decision.h"

#include "framework/log/A.h"

PLATFORM_DEFINE_TYPE(Verdalune::Decision, "Decision")
PLATFORM_DEFINE_TYPE(Verdalune::DecisionA, "DecisionA")
PLATFORM_DEFINE_TYPE(Verdalune::DecisionB, "DecisionB")

namespace Verdalune
{
void DecisionA::Execute()
{
    Korvane::A::Log("Test decision A.");
}

void DecisionB::Execute()
{
    Korvane::A::Log("Test decision B.");
}
} // namespace Verdalune
