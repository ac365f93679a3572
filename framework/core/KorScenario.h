#pragma once

#include "framework/core/KorBaseScenario.h"

namespace Korvane
{
/// The scenario every game scenario derives from.
class KorScenario : public KorBaseScenario
{
public:
    explicit KorScenario(std::string aName) : KorBaseScenario(std::move(aName)) {}
};
} // namespace Korvane
