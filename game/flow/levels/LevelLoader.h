#pragma once

#include "framework/core/KorEvent.h"
#include "platform/scene/Component.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
class SceneOperation;
}

namespace Verdalune
{
/// Loads level scenes next to the start-up scene and unloads them, each over several frames
/// (through Platform::SceneManager), reporting progress and keeping the names of the last scenes
/// loaded. One operation at a time: a load or unload asked for while another runs is refused.
class LevelLoader : public Platform::Component
{
    PLATFORM_COMPONENT(LevelLoader, Platform::Component)

public:
    /// Scene name and progress 0..1.
    using LevelLoaderDelegate = Korvane::KorEvent<const std::string&, float>;
    using LevelLoaderCallback = std::function<void()>;
    /// Scene name and why it could not be loaded (one line).
    using LevelLoaderFailDelegate = Korvane::KorEvent<const std::string&, const std::string&>;

    static constexpr std::size_t MaxHistory = 10;

    LevelLoaderDelegate EventBeginLoading;
    LevelLoaderDelegate EventProcessLoading;
    LevelLoaderDelegate EventFinishLoading;
    LevelLoaderDelegate EventBeginUnloading;
    LevelLoaderDelegate EventProcessUnloading;
    LevelLoaderDelegate EventFinishUnloading;
    /// Raised when a scene could not be loaded; the loader is idle again by then.
    LevelLoaderFailDelegate EventFailLoading;

    /// Seconds between the end of the scene load and the finish steps.
    float delayAfterSceneLoading = 0.25f;
    /// Names of the scenes loaded, oldest first.
    std::vector<std::string> scenesHistory;

    const std::string& CurrentScene() const { return _currentScene; }
    bool HasScene() const { return _hasScene; }
    /// A load or unload is running.
    bool IsBusy() const { return _busy; }

    /// Unloads the current scene, then loads aSceneName. Without a current scene it loads at once.
    LevelLoader* UnloadCurrentAndLoad(const std::string& aSceneName);
    /// Starts loading aSceneName additively. A scene that is missing or malformed is reported and
    /// not loaded: EventFailLoading is raised instead of the finish events and callback, with the
    /// loader idle again.
    LevelLoader* LoadScene(const std::string& aSceneName);
    /// Starts unloading aSceneName (after a pause of 0.1 s).
    LevelLoader* UnloadScene(const std::string& aSceneName);

    /// One-shot callbacks, each replacing an earlier one and cleared once it has run.
    LevelLoader* OnBeginLoading(LevelLoaderCallback aCallback);
    LevelLoader* OnFinishLoading(LevelLoaderCallback aCallback);
    LevelLoader* OnBeginUnloading(LevelLoaderCallback aCallback);
    LevelLoader* OnFinishUnloading(LevelLoaderCallback aCallback);

    /// Appends aSceneName, dropping the oldest names beyond MaxHistory.
    void AddToHistory(const std::string& aSceneName);

    void OnDestroy() override;

private:
    using Clock = std::chrono::steady_clock;

    /// Refuses (with a warning) when another operation runs.
    bool Begin(const char* aWhat, const std::string& aSceneName);
    bool LoadingStep(const std::string& aSceneName, float& aWait);
    bool UnloadingStep(const std::string& aSceneName, float& aWait, bool& aStarted);
    void ReportProgress(LevelLoaderDelegate& aEvent, const std::string& aSceneName);
    long ElapsedMilliseconds() const;

    std::shared_ptr<Platform::SceneOperation> _operation;
    Clock::time_point _stopwatch;
    std::string _nextScene;
    float _progress = 0;
    bool _busy = false;
    LevelLoaderCallback _beginLoadingCallback;
    LevelLoaderCallback _finishLoadingCallback;
    LevelLoaderCallback _beginUnloadingCallback;
    LevelLoaderCallback _finishUnloadingCallback;
    std::string _currentScene;
    bool _hasScene = false;
};
} // namespace Verdalune
