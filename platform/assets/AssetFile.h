#pragma once

#include "platform/scene/DataAsset.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
/// Everything one asset file holds once read: detached root objects (a template's one root, a
/// scene's several) and, optionally, a data asset. The asset cache owns it for the run.
struct AssetFile
{
    std::string resourcePath; // "Pools/sounds_pool"
    std::string filePath;     // the file it came from, as named in messages
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::shared_ptr<DataAsset> asset;

    /// The object at aPath, names from one of the roots down ("Stage/Gun/FirePoint"); an empty
    /// path names the only root. Null with aProblem filled when there is no such object.
    SceneObject* FindObject(std::string_view aPath, std::string& aProblem) const;
};
} // namespace Platform
