#include "platform/random/Random.h"

#include <random>

namespace Platform
{
namespace
{
std::mt19937& Engine()
{
    static std::mt19937 engine(5489u);
    return engine;
}
} // namespace

void Random::Seed(std::uint32_t aSeed)
{
    Engine().seed(aSeed);
}

float Random::Value()
{
    // 2^24 + 1 evenly spaced levels: every float step of [0, 1] at 24-bit precision, ends included.
    constexpr std::uint32_t levels = (1u << 24) + 1u;
    constexpr std::uint32_t limit = (0xFFFFFFFFu / levels) * levels - 1u; // rejection keeps it unbiased
    std::uint32_t x = 0;
    do
        x = static_cast<std::uint32_t>(Engine()());
    while (x > limit);
    return static_cast<float>(x % levels) / static_cast<float>(1u << 24);
}
} // namespace Platform
