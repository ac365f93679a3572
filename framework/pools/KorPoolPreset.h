#pragma once

#include "platform/scene/DataAsset.h"

#include <vector>

namespace Platform
{
class SceneObject;
}

namespace Korvane
{
/// One stock of pooled objects to build at launch, read from a pool preset file.
class KorPoolPreset : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(KorPoolPreset, Platform::DataAsset)

public:
    struct Item
    {
        PLATFORM_STRUCT(Item)

        /// What to instantiate; it must carry a KorPoolable. Called "template" in files.
        Platform::Ref<Platform::SceneObject> templateObject;
        /// Instances made at load.
        int initialSize = 0;
        /// May create more when the stock runs out.
        bool isGrow = false;
        /// Caps the total number of instances (the initial ones included) at maxCapacity.
        bool isLimitCapacity = false;
        int maxCapacity = 0;
        /// Display state of the editor only.
        bool isOpened = false;
    };

    std::vector<Item> items;
};
} // namespace Korvane
