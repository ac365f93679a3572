#pragma once

#include "framework/core/KorEvent.h"
#include "framework/tasks/ITask.h"
#include "framework/tasks/KorTask.h"
#include "framework/tasks/UpdateMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Korvane
{
class KorTaskManager;
class KorTaskManagerScenario;

using TaskManagerDelegate = KorEvent<KorTaskManager&>;
using TaskManagerCompleteDelegate = std::function<void()>;

/// Runs a queue of small per-frame jobs one after another: callbacks called every frame until
/// they report finished, one-shot callbacks and delays. A cycled manager puts every finished
/// job back at the end of its queue, so the sequence loops until Kill(). Adding a job starts
/// the manager; when the queue runs empty it stops and tells its listeners.
/// In Auto mode a started manager is driven by the shared task-manager scenario, which also
/// keeps it alive while it runs; in Manual mode the owner calls Execute() itself.
///
///   KorTaskManager::Do(true)->Task(ShowHand).Delay(0.5f).InstantTask(HideHand);
///   manager.Task<int>(Blink, 3); // arguments: name their types
class KorTaskManager : public std::enable_shared_from_this<KorTaskManager>
{
public:
    /// Raised every time the queue runs empty.
    TaskManagerDelegate EventFinished;

    /// A new manager with an empty queue, not started.
    static std::shared_ptr<KorTaskManager> Do(bool aIsCycled = false);
    /// The shared scenario, added to the engine's root at priority -1 on first use.
    static KorTaskManagerScenario& Scenario();

    KorTaskManager(const KorTaskManager&) = delete;
    KorTaskManager& operator=(const KorTaskManager&) = delete;

    // Jobs. Each appends (the urgent ones insert at the front, to run right after the current
    // job) and starts the manager. A job that ignores the cycle runs once even when cycled.

    template <class... TArgs>
    KorTaskManager& Task(std::type_identity_t<TaskProcess<TArgs...>> aProcess,
                         std::type_identity_t<TArgs>... aArgs, bool aIgnoreCycle = false)
    {
        return Enqueue<bool, TArgs...>(std::move(aProcess), false, aIgnoreCycle, std::move(aArgs)...);
    }
    template <class... TArgs>
    KorTaskManager& UrgentTask(std::type_identity_t<TaskProcess<TArgs...>> aProcess,
                               std::type_identity_t<TArgs>... aArgs, bool aIgnoreCycle = false)
    {
        return Enqueue<bool, TArgs...>(std::move(aProcess), true, aIgnoreCycle, std::move(aArgs)...);
    }
    template <class... TArgs>
    KorTaskManager& InstantTask(std::type_identity_t<std::function<void(TArgs...)>> aProcess,
                                std::type_identity_t<TArgs>... aArgs, bool aIgnoreCycle = false)
    {
        return Enqueue<void, TArgs...>(std::move(aProcess), false, aIgnoreCycle, std::move(aArgs)...);
    }
    template <class... TArgs>
    KorTaskManager& UrgentInstantTask(std::type_identity_t<std::function<void(TArgs...)>> aProcess,
                                      std::type_identity_t<TArgs>... aArgs, bool aIgnoreCycle = false)
    {
        return Enqueue<void, TArgs...>(std::move(aProcess), true, aIgnoreCycle, std::move(aArgs)...);
    }
    /// A job that waits aTime seconds of frame time (scaled).
    KorTaskManager& Delay(float aTime, bool aIgnoreCycle = false);
    KorTaskManager& UrgentDelay(float aTime, bool aIgnoreCycle = false);

    /// One-shot: called the next time the queue runs empty, then cleared.
    KorTaskManager& OnComplete(TaskManagerCompleteDelegate aCallback);

    /// Takes the next job and runs from the next Execute on; nothing when already started.
    void Start();
    /// Stops running; the queue and the current job stay.
    void Stop();
    /// Stops and drops every queued job; the current job stays current.
    void Kill();
    /// Skips the current job as if it had finished.
    void Break();
    /// One step: the current job runs once, or, with none left, the manager stops, raises
    /// EventFinished and calls the completion callback. Nothing while stopped or paused.
    void Execute();
    KorTaskManager& SetUpdateMode(UpdateMode aUpdateMode);

    UpdateMode GetUpdateMode() const { return _updateMode; }
    bool IsCycled() const { return _isCycled; }
    void SetCycled(bool aIsCycled) { _isCycled = aIsCycled; }
    bool IsPaused() const { return _isPaused; }
    void SetPaused(bool aIsPaused) { _isPaused = aIsPaused; }
    bool IsStarted() const { return _isStarted; }
    /// Queued jobs, the running one not included.
    int TaskCount() const { return static_cast<int>(_queue.size()); }

private:
    friend class KorTaskManagerScenario;
    explicit KorTaskManager(bool aIsCycled) : _isCycled(aIsCycled) {}

    template <class TResult, class... TArgs>
    KorTaskManager& Enqueue(std::function<TResult(TArgs...)> aProcess, bool aUrgent, bool aIgnoreCycle,
                            TArgs... aArgs)
    {
        auto task = std::make_unique<Detail::KorTaskOf<TResult, TArgs...>>(aIgnoreCycle);
        task->SetProcess(std::move(aProcess));
        task->SetArguments(std::move(aArgs)...);
        return Enqueue(std::move(task), aUrgent);
    }
    KorTaskManager& Enqueue(std::unique_ptr<ITask> aTask, bool aUrgent);
    /// A job that adds the frame's delta time to _delay until aTime is reached.
    std::unique_ptr<ITask> MakeDelay(float aTime, bool aIgnoreCycle);
    void NextTask(bool aIgnoreCycle);
    /// Lets a job go; the one that is running right now is let go once its step is over.
    void Release(std::unique_ptr<ITask> aTask);

    TaskManagerCompleteDelegate _completeDelegate;
    std::vector<std::unique_ptr<ITask>> _queue;
    std::unique_ptr<ITask> _currentTask;
    float _delay = 0;
    UpdateMode _updateMode = UpdateMode::Auto;
    bool _isCycled;
    bool _isPaused = false;
    bool _isStarted = false;
    ITask* _running = nullptr;              // the job inside its Execute()
    std::unique_ptr<ITask> _runningDropped; // that job, let go during its own step
    std::uint64_t _lastWalk = 0;            // the scenario's last walk that reached this manager
};
} // namespace Korvane
