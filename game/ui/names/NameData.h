#pragma once

#include "platform/assets/TextAsset.h"
#include "platform/scene/DataAsset.h"

namespace Verdalune
{
/// The word lists of the name generator ("Verdalune/NameData"). Each list is a binary JSON
/// document: an object whose "content" object holds the array "names".
class NameData : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(NameData, Platform::DataAsset)

public:
    static constexpr const char* Path = "Verdalune/NameData";

    const Platform::TextAsset* names = nullptr;
    const Platform::TextAsset* firstNames = nullptr;
    const Platform::TextAsset* middleNames = nullptr;
    const Platform::TextAsset* places = nullptr;
};
} // namespace Verdalune
