#pragma once
// Scenes by name. A scene is an asset file like any other, at "Scenes/<name>" (so "Main" is
// assets/Scenes/Main.json): its root objects become the scene's roots. The start-up scene is
// loaded at once and lives for the run; levels load additively over several frames and unload
// the same way, through routines that the frame loop steps (frame step 4).

#include "platform/scenes/SceneOperation.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Scene;
class World;

class SceneManager
{
public:
    /// Objects copied into a loading scene, or destroyed from an unloading one, per frame.
    static constexpr std::size_t DefaultObjectsPerFrame = 64;

    /// "Scenes/<aSceneName>".
    static std::string ResourcePath(std::string_view aSceneName);
    /// The names of the scene files under the asset root, sorted.
    static std::vector<std::string> SceneNames();

    /// Loads the scene into aWorld at once (the start-up scene). Null, with an error logged, when
    /// the scene is missing or malformed.
    static Scene* LoadScene(std::string_view aSceneName, World& aWorld);

    /// Starts loading a scene next to the loaded ones, into World::Current(). The first frame
    /// reads the file (once per run; later loads of the same scene reuse it), the next frames copy
    /// ObjectsPerFrame() objects each (progress up to 0.9), and the last puts the objects into the
    /// world (Awake and OnEnable) once activation is allowed. A missing or malformed scene fails
    /// the operation with an error logged.
    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view aSceneName);

    /// Starts unloading the first loaded scene of that name: in the first frame its objects are
    /// deactivated (OnDisable), in the next ones destroyed ObjectsPerFrame() at a time (OnDestroy),
    /// and then the scene is removed. From the start GetScene no longer finds it. A scene that is
    /// not loaded fails the operation with an error logged.
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view aSceneName);

    /// The first loaded scene of that name in World::Current() that is not being unloaded, or null.
    static Scene* GetScene(std::string_view aSceneName);

    static std::size_t ObjectsPerFrame();
    /// Values below 1 count as 1.
    static void SetObjectsPerFrame(std::size_t aCount);
};
} // namespace Platform
