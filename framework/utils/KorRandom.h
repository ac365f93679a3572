#pragma once

#include "platform/math/Math.h"

namespace Korvane
{
/// Random ranges over the game's one random source (Platform::Random), so a seed replays them.
class KorRandom
{
public:
    /// Uniform in [aLower, aUpper].
    static float Range(float aLower, float aUpper);
    /// aLower + round(u × (aUpper - aLower)), halves to even: both ends are reachable and half as
    /// likely as each inner value.
    static int Range(int aLower, int aUpper);
    /// A 2-vector read as the range [x, y].
    static float Range(const Platform::Vector2& aValue);
    /// Uniform in [-aRange, aRange].
    static float Randomness(float aRange);
};
} // namespace Korvane
