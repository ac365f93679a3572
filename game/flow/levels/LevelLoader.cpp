/*
 * Runs scene loads and unloads as stepped routines, one at a time behind _busy. Begin claims the
 * loader; LoadingStep or UnloadingStep then polls the shared _operation, passes its progress on
 * and frees the loader before raising the closing event, so a listener may start the next
 * operation. A switch is an unload whose finish event starts the load.
 */
#include "game/flow/levels/LevelLoader.h"

#include "framework/core/KorRunOnce.h"
#include "framework/log/A.h"
#include "platform/app/Routines.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::LevelLoader, "LevelLoader", PLATFORM_FIELD(delayAfterSceneLoading),
                     PLATFORM_FIELD(scenesHistory))

namespace Verdalune
{
using Korvane::A;

namespace
{
constexpr const char* kTag = "[LevelLoader]";
// The pause before an unload starts, so the frame that asked for it completes untouched.
constexpr float kDelayBeforeUnloading = 0.1f;
// A load holds at 0.9 until activation is allowed; the value comes out of a float product, so
// it may fall a hair short.
constexpr float kActivationProgress = 0.9f - 1e-4f;

} // namespace

LevelLoader* LevelLoader::UnloadCurrentAndLoad(const std::string& aSceneName)
{
    if (!_hasScene)
        return LoadScene(aSceneName);
    // Checked before subscribing: if only UnloadScene refused, the handler would stay and fire at
    // the end of the other operation.
    if (_busy)
    {
        A::Warning("Can't switch to `" + aSceneName + "` while another scene operation runs.", kTag);
        return this;
    }
    _nextScene = aSceneName;
    // The handle is known only after Add has taken the lambda, so it is shared through a pointer
    // and filled in afterwards. The handler needs it to remove itself, which limits it to one
    // switch.
    auto handle = std::make_shared<Korvane::KorEventHandle>(0);
    *handle = EventFinishUnloading.Add(
        [this, handle](const std::string&, float)
        {
            EventFinishUnloading.Remove(*handle);
            LoadScene(_nextScene);
        });
    return UnloadScene(_currentScene);
}

bool LevelLoader::Begin(const char* aWhat, const std::string& aSceneName)
{
    if (_busy)
    {
        A::Warning(std::string("Can't start ") + aWhat + " `" + aSceneName +
                       "` while another scene operation runs.",
                   kTag);
        return false;
    }
    _busy = true;
    // FpsMonitor::BeginHardCalculations() goes here once the FPS monitor exists.
    A::Verbose(std::string("Start ") + aWhat + " `" + aSceneName + "` scene.", kTag);
    _stopwatch = Clock::now();
    return true;
}

LevelLoader* LevelLoader::LoadScene(const std::string& aSceneName)
{
    if (!Begin("loading", aSceneName))
        return this;
    _progress = 0;
    Korvane::KorRunOnce(_beginLoadingCallback);
    EventBeginLoading.Raise(aSceneName, 0);
    _operation = Platform::SceneManager::LoadSceneAsync(aSceneName);
    _operation->allowSceneActivation = false;
    auto wait = std::make_shared<float>(-1.0f);
    Platform::Routines::Start([this, aSceneName, wait] { return LoadingStep(aSceneName, *wait); }, this);
    return this;
}

// True ends the routine, false asks for another step. The step that first sees a successful load
// only sets the delay (aWait below zero means not set yet) and a later one finishes, even with a
// delay of 0. A finish callback set right after LoadScene returns is therefore in time.
bool LevelLoader::LoadingStep(const std::string& aSceneName, float& aWait)
{
    if (!_operation->IsDone())
    {
        ReportProgress(EventProcessLoading, aSceneName);
        if (_operation->Progress() >= kActivationProgress)
            _operation->allowSceneActivation = true;
        return false;
    }
    if (_operation->Failed())
    {
        // SceneManager has logged what is wrong with the file.
        A::Error("Scene `" + aSceneName + "` is not loaded.", kTag);
        // Copied out first, because the reset may destroy the operation that holds the text. The
        // current scene and the history stay as they were.
        const std::string problem = _operation->Problem();
        _operation.reset();
        _busy = false;
        EventFailLoading.Raise(aSceneName, problem);
        return true;
    }
    if (aWait < 0)
    {
        aWait = delayAfterSceneLoading;
        return false;
    }
    aWait -= Platform::Time::DeltaTime();
    if (aWait > 0)
        return false;

    _operation.reset();
    _progress = 1;
    EventProcessLoading.Raise(aSceneName, 1);
    _currentScene = aSceneName;
    _hasScene = true;
    AddToHistory(aSceneName);
    A::Verbose(A::Format("Scene `{0}` loaded in {1} ms.", aSceneName, ElapsedMilliseconds()), kTag);
    // Idle before the callbacks, so that they may start the next operation.
    _busy = false;
    EventFinishLoading.Raise(_currentScene, 1);
    Korvane::KorRunOnce(_finishLoadingCallback);
    // FpsMonitor::EndHardCalculations() goes here (and after an unload) once the FPS monitor exists.
    return true;
}

LevelLoader* LevelLoader::UnloadScene(const std::string& aSceneName)
{
    if (!Begin("unloading", aSceneName))
        return this;
    auto wait = std::make_shared<float>(kDelayBeforeUnloading);
    auto started = std::make_shared<bool>(false);
    // The lambda copies the name: a caller may pass _currentScene itself, which the last step
    // clears.
    Platform::Routines::Start(
        [this, aSceneName, wait, started] { return UnloadingStep(aSceneName, *wait, *started); }, this);
    return this;
}

bool LevelLoader::UnloadingStep(const std::string& aSceneName, float& aWait, bool& aStarted)
{
    if (!aStarted)
    {
        // The pause runs with the loader already busy. With frames of 0.04 s it goes 0.06, 0.02,
        // -0.02, so the unload starts on the third step.
        aWait -= Platform::Time::DeltaTime();
        if (aWait > 0)
            return false;
        aStarted = true;
        _progress = 0;
        // The callback and the event come before the scene manager is asked to unload, so they can
        // still work with the scene's objects; LevelManager::OnLevelLeaving depends on this.
        Korvane::KorRunOnce(_beginUnloadingCallback);
        EventBeginUnloading.Raise(aSceneName, 0);
        _operation = Platform::SceneManager::UnloadSceneAsync(aSceneName);
    }
    if (!_operation->IsDone())
    {
        ReportProgress(EventProcessUnloading, aSceneName);
        return false;
    }
    _operation.reset();
    _progress = 1;
    EventProcessUnloading.Raise(aSceneName, 1);
    _hasScene = false;
    _currentScene.clear();
    A::Verbose(A::Format("Scene `{0}` unloaded in {1}ms.", aSceneName, ElapsedMilliseconds()), kTag);
    _busy = false;
    const std::string last = scenesHistory.empty() ? std::string() : scenesHistory.back();
    // In a switch the listener starts the load right here, so the begin-loading callback runs
    // before the finish-unloading callback below.
    EventFinishUnloading.Raise(last, 1);
    Korvane::KorRunOnce(_finishUnloadingCallback);
    return true;
}

void LevelLoader::ReportProgress(LevelLoaderDelegate& aEvent, const std::string& aSceneName)
{
    const float progress = _operation->Progress();
    // Drops repeats: a load held at 0.9 for many steps reports it once. The starting 0 is left to
    // the begin event, as _progress already holds it.
    if (std::fabs(progress - _progress) <= 1e-6f)
        return;
    _progress = progress;
    aEvent.Raise(aSceneName, progress);
}

long LevelLoader::ElapsedMilliseconds() const
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - _stopwatch).count());
}

LevelLoader* LevelLoader::OnBeginLoading(LevelLoaderCallback aCallback)
{
    _beginLoadingCallback = std::move(aCallback);
    return this;
}

LevelLoader* LevelLoader::OnFinishLoading(LevelLoaderCallback aCallback)
{
    _finishLoadingCallback = std::move(aCallback);
    return this;
}

LevelLoader* LevelLoader::OnBeginUnloading(LevelLoaderCallback aCallback)
{
    _beginUnloadingCallback = std::move(aCallback);
    return this;
}

LevelLoader* LevelLoader::OnFinishUnloading(LevelLoaderCallback aCallback)
{
    _finishUnloadingCallback = std::move(aCallback);
    return this;
}

void LevelLoader::AddToHistory(const std::string& aSceneName)
{
    scenesHistory.push_back(aSceneName);
    // With 13 names, the range from begin to end - 10 removes the first three.
    if (scenesHistory.size() > MaxHistory)
        scenesHistory.erase(scenesHistory.begin(), scenesHistory.end() - static_cast<long>(MaxHistory));
}

void LevelLoader::OnDestroy()
{
    // The step lambdas hold a bare this, so a routine left running would step a destroyed loader.
    Platform::Routines::StopOwner(this);
}
} // namespace Verdalune
