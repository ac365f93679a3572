#pragma once

#include "platform/scene/DataAsset.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
/// One kind of grass field: its template (whose name is its pool's name) and its weight.
struct GrassConfig
{
    PLATFORM_STRUCT(GrassConfig)

    Platform::Ref<Platform::SceneObject> templateObject;
    float variants = 1;
};

/// The grass fields a ground grows, by weight.
class GrassSpawnConfig : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(GrassSpawnConfig, Platform::DataAsset)

public:
    std::vector<GrassConfig> configs;

    /// A template drawn by weight (r uniform in [0, total]; the first entry with s < r <= s + weight
    /// wins, the last one when none does); null without entries.
    Platform::SceneObject* GetRandomGrass() const;
    /// The sum of the weights.
    float TotalWeight() const;
};
} // namespace Verdalune
