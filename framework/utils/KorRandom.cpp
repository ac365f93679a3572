/*
 * Each function turns one Platform::Random::Value() draw into a range, so every call advances the
 * shared sequence once.
 */
#include "framework/utils/KorRandom.h"

#include "platform/random/Random.h"

#include <cmath>

namespace Korvane
{
float KorRandom::Range(float aLower, float aUpper)
{
    return aLower + (aUpper - aLower) * Platform::Random::Value();
}

int KorRandom::Range(int aLower, int aUpper)
{
    const float offset = Platform::Random::Value() * static_cast<float>(aUpper - aLower);
    // For Range(0, 3), a draw of 0.5 gives 1.5, which rounds to 2.
    return aLower + static_cast<int>(std::nearbyint(offset));
}

float KorRandom::Range(const Platform::Vector2& aValue)
{
    return Range(aValue.x, aValue.y);
}

float KorRandom::Randomness(float aRange)
{
    return 2 * aRange * Platform::Random::Value() - aRange;
}
} // namespace Korvane
