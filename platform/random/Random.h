#pragma once

#include <cstdint>

namespace Platform
{
/// The game's one source of randomness; seeding it reproduces a run.
class Random
{
public:
    static void Seed(std::uint32_t aSeed);
    /// Uniform value in [0, 1], both ends included.
    static float Value();
    /// Uniform float in [aMin, aMax].
    static float Range(float aMin, float aMax) { return aMin + (aMax - aMin) * Value(); }
};
} // namespace Platform
