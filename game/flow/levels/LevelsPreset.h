#pragma once

#include "platform/scene/DataAsset.h"

#include <string>
#include <vector>

namespace Verdalune
{
/// The level list, in play order.
class LevelsPreset : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(LevelsPreset, Platform::DataAsset)

public:
    struct LevelItem
    {
        PLATFORM_STRUCT(LevelItem)

        /// The level scene ("Scenes/<sceneName>").
        std::string sceneName;
        /// May be drawn at random once the list has been played through.
        bool isAllowForRandomSelection = false;
    };

    std::vector<LevelItem> levels;
};
} // namespace Verdalune
