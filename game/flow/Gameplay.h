#pragma once

#include "framework/core/KorScenario.h"

namespace Verdalune
{
/// The scenario of the gameplay systems (priority 2 in the engine's root, before the menu).
class Gameplay : public Korvane::KorScenario
{
public:
    Gameplay() : KorScenario("Gameplay") {}

    void AddedToEngine() override;
    void RemovedFromEngine() override;
};
} // namespace Verdalune
