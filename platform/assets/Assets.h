#pragma once
// Resources by path. Every asset is a file under the asset root, named by its path without the
// extension: "Pools/sounds_pool" is <root>/Pools/sounds_pool.json. JSON files hold templates, data
// assets and scenes in one format (docs/assets.md); other kinds of files (textures, sounds) are read
// by loaders that their modules register by extension. A file is read on first use and kept for
// the run; every later load returns the same object.
//
// Failures: a resource that does not exist gives null and logs nothing (callers word their own
// message). A malformed file gives null and logs every problem as "file:line:column: field: what".

#include "platform/assets/AssetFile.h"
#include "platform/scene/DataAsset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform
{
class SceneObject;
struct TypeInfo;

class Assets
{
public:
    /// Reads the file at aFile (the resource aResourcePath) into an asset; returns null after
    /// logging what went wrong.
    using LoaderDelegate = std::function<std::shared_ptr<DataAsset>(const std::filesystem::path& aFile,
                                                                    const std::string& aResourcePath)>;

    /// The folder resource paths start from; <repo>/assets unless set. Setting it empties the cache.
    static void SetRoot(const std::filesystem::path& aRoot);
    static const std::filesystem::path& Root();

    /// The data asset at aPath, which must be a T (or derived). Null when missing; null with an
    /// error logged when malformed, not a data asset, or of another type.
    template <class T = DataAsset>
    static const T* Load(std::string_view aPath)
    {
        return static_cast<const T*>(LoadAsset(aPath, T::StaticType()));
    }
    static const DataAsset* LoadAsset(std::string_view aPath, const TypeInfo& aType);

    /// A template object: the only root object of the file at aPath, or the object named after
    /// '#' ("UI/Lobby#Lobby/Button"). The cache owns it; instantiate it with World::Instantiate.
    static SceneObject* LoadTemplate(std::string_view aPath);

    /// The whole file (a scene's root objects); null when missing or malformed.
    static const AssetFile* LoadFile(std::string_view aPath);

    /// Whether a file for aPath exists (loaded or not).
    static bool Exists(std::string_view aPath);

    /// Files with aExtension (".png", with the dot) are read by aLoader. JSON comes first when
    /// both exist; among other loaders the first registered wins.
    static void RegisterLoader(std::string aExtension, LoaderDelegate aLoader);

    /// Puts an asset made in code under aPath as if it had been loaded (tests, generated data).
    /// It replaces whatever the cache held there, which is freed.
    static void Add(std::string aPath, std::shared_ptr<DataAsset> aAsset);
    static void AddTemplate(std::string aPath, std::unique_ptr<SceneObject> aTemplate);

    /// Frees every cached file (tests, shutdown): pointers handed out before become invalid.
    static void Clear();

private:
    friend class AssetReader;

    /// For the reader resolving references of another file: the file at aPath, or null with
    /// aProblem saying why. aComplete asks for a file whose references are resolved too (nested
    /// templates); otherwise a file still resolving its own references is good enough.
    static const AssetFile* ReferencedFile(std::string_view aPath, bool aComplete, std::string& aProblem);
};
} // namespace Platform
