/*
 * Picks a random field template and a random flat offset for placing it. Both methods only compute
 * a result and change nothing in the component.
 */
#include "game/world/grass/GrassFieldSpawner.h"

#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::GrassFieldSpawner, "GrassFieldSpawner", PLATFORM_FIELD(root),
                     PLATFORM_FIELD(offsetRadius).Min(0), PLATFORM_FIELD(staticSpawnOffset),
                     PLATFORM_FIELD(density).Range(0, 1), PLATFORM_FIELD(fields))

namespace Verdalune
{
Platform::SceneObject* GrassFieldSpawner::GetRandomField() const
{
    if (fields.empty())
        return nullptr;
    const auto index =
        static_cast<std::size_t>(Platform::Random::Range(0, static_cast<float>(fields.size())));
    // The random value may equal its upper bound: with three fields, 3.0 would give index 3, so it
    // is held to 2.
    return fields[std::min(index, fields.size() - 1)];
}

Platform::Vector3 GrassFieldSpawner::GetRandomOffset() const
{
    // A uniform radius, not a uniform area, puts more points near the centre. The added 0.01
    // leaves a tiny spread even at radius 0.
    const float r = Platform::Random::Range(0, offsetRadius + 0.01f);
    const float a = Platform::Random::Range(0, 360) * Platform::Math::Deg2Rad;
    return {r * std::cos(a), 0, r * std::sin(a)};
}
} // namespace Verdalune
