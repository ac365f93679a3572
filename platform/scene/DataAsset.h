#pragma once

#include "platform/scene/TypeInfo.h"

#include <string>

namespace Platform
{
/// Base of data assets: pool presets, level lists, settings. Loaded from files by resource path
/// and shared read-only; the asset cache owns them.
class DataAsset
{
public:
    using Super = void;
    static const TypeInfo& StaticType();

    DataAsset() = default;
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;
    virtual ~DataAsset() = default;
    virtual const TypeInfo& GetType() const { return StaticType(); }

    /// The resource path it was loaded from ("Pools/sounds_pool"), empty for assets made in code.
    std::string name;
};
} // namespace Platform
