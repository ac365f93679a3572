/*
 * Registers the two grass types and draws a template by comparing one random number with the
 * running sum of the weights. The total is summed afresh for each draw, so a changed list needs no
 * other update.
 */
#include "game/world/grass/GrassSpawnConfig.h"

#include "platform/random/Random.h"

PLATFORM_DEFINE_TYPE(Verdalune::GrassConfig, "GrassConfig", PLATFORM_FIELD_AS("template", templateObject),
                     PLATFORM_FIELD(variants).Min(0))
PLATFORM_DEFINE_TYPE(Verdalune::GrassSpawnConfig, "GrassSpawnConfig", PLATFORM_FIELD(configs))

namespace Verdalune
{
float GrassSpawnConfig::TotalWeight() const
{
    float total = 0;
    for (const GrassConfig& config : configs)
        total += config.variants;
    return total;
}

Platform::SceneObject* GrassSpawnConfig::GetRandomGrass() const
{
    if (configs.empty())
        return nullptr;
    const float r = Platform::Random::Range(0, TotalWeight());
    float s = 0;
    for (const GrassConfig& config : configs)
    {
        // With weights 1 and 3, r = 2.5 fails the first entry (0 to 1) and picks the second (1 to
        // 4). An entry of weight 0 can't match here.
        if (s < r && r <= s + config.variants)
            return config.templateObject;
        s += config.variants;
    }
    // Reached when r is exactly 0, because even the first entry needs s < r.
    return configs.back().templateObject;
}
} // namespace Verdalune
