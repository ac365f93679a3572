#pragma once

#include "platform/scene/DataAsset.h"

#include <string>

namespace Verdalune
{
/// The build number shown next to the application version ("Verdalune/BuildVersion").
class BuildVersion : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(BuildVersion, Platform::DataAsset)

public:
    std::string value = "0";
};
} // namespace Verdalune
