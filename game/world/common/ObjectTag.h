#pragma once

#include "platform/scene/DataAsset.h"

#include <string_view>

namespace Verdalune
{
/// A tag as a data asset: its tag is its own asset name, compared with the tag of a collider's
/// object.
class ObjectTag : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(ObjectTag, Platform::DataAsset)

public:
    /// The asset's name without its folders ("Tags/Ground" is "Ground").
    std::string_view Tag() const;
};
} // namespace Verdalune
