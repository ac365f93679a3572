#pragma once

#include "platform/scene/DataAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
/// The raw bytes of a resource file, for data the game decodes itself. Files ending in ".bytes"
/// load as text assets by resource path: "Verdalune/Names/names" reads Verdalune/Names/names.bytes.
class TextAsset : public DataAsset
{
    PLATFORM_DATA_ASSET(TextAsset, DataAsset)

public:
    std::vector<std::uint8_t> bytes;

    /// The file's bytes; null with aError naming the file when it cannot be read.
    static std::shared_ptr<TextAsset> LoadFile(const std::string& aPath, std::string& aError);
};
} // namespace Platform
