#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Platform
{
/// Reads every JSON asset (scene, template, data asset) under a folder the way the game would,
/// without making a world or running any component, and collects every problem the reading
/// reports. For `--validate` and for checking content before it ships.
class AssetValidator
{
public:
    /// Every problem found under aRoot, in file order, each as the log wrote it
    /// ("file:line:column: field: message"). The asset root is aRoot afterwards, its cache full.
    static std::vector<std::string> Check(const std::filesystem::path& aRoot);
};
} // namespace Platform
