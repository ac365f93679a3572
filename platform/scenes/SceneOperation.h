#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform
{
class Scene;

/// A scene load or unload that runs over several frames (SceneManager starts them). Poll it, or
/// give it a completion callback.
class SceneOperation
{
public:
    using CompletedDelegate = std::function<void(SceneOperation& aOperation)>;

    enum class Kind
    {
        Load,
        Unload
    };

    SceneOperation(Kind aKind, std::string aSceneName) : _kind(aKind), _sceneName(std::move(aSceneName)) {}
    SceneOperation(const SceneOperation&) = delete;
    SceneOperation& operator=(const SceneOperation&) = delete;

    Kind GetKind() const { return _kind; }
    const std::string& SceneName() const { return _sceneName; }
    /// 0 to 1. A load holds at 0.9, with every object made, while activation is not allowed.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    /// Done without doing its work: the scene is missing or malformed, or was not loaded (unload).
    bool Failed() const { return _failed; }
    /// Why it failed, in one line fit to show a player (paths relative to the asset root); the
    /// log has the whole story. Empty unless Failed().
    const std::string& Problem() const { return _problem; }
    /// The loaded scene once a load is done; null before, for unloads and after a failure.
    Scene* GetScene() const { return _scene; }

    /// While false, a load waits at 0.9 with its objects made but not yet in the world; setting
    /// it true lets the load finish in the next frame. Unloads ignore it.
    bool allowSceneActivation = true;

    /// aCallback runs once when the operation is done, or at once when it already is. Returns this.
    SceneOperation& OnCompleted(CompletedDelegate aCallback);

private:
    friend class SceneManager;

    void SetProgress(float aProgress) { _progress = aProgress; }
    /// Marks the operation done and runs the completion callbacks once.
    void Finish(Scene* aScene, bool aFailed);
    void Fail(std::string aProblem)
    {
        _problem = std::move(aProblem);
        Finish(nullptr, true);
    }

    Kind _kind;
    std::string _sceneName;
    std::string _problem;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
    Scene* _scene = nullptr;
    std::vector<CompletedDelegate> _completed;
};
} // namespace Platform
