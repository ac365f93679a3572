/*
 * Keeps one current job apart from the queue: Execute() runs it, and NextTask() replaces it with
 * the front of the queue once it has finished or is skipped. Adding a job calls Start(), which in
 * Auto mode also lists the manager in the shared scenario; Stop() takes it out again. A job may
 * call back into its own manager during its step, so _running and _runningDropped hold back the
 * release of its callback until that step returns.
 */
#include "framework/tasks/KorTaskManager.h"

#include "framework/core/KorEngine.h"
#include "framework/core/KorRunOnce.h"
#include "framework/tasks/KorTaskManagerScenario.h"
#include "platform/time/Time.h"

namespace Korvane
{
namespace
{
// Owned by the root scenario; see KorDelayed for why the reference is weak.
std::weak_ptr<KorTaskManagerScenario>& Current()
{
    static std::weak_ptr<KorTaskManagerScenario> scenario;
    return scenario;
}
} // namespace

std::shared_ptr<KorTaskManager> KorTaskManager::Do(bool aIsCycled)
{
    return std::shared_ptr<KorTaskManager>(new KorTaskManager(aIsCycled));
}

KorTaskManagerScenario& KorTaskManager::Scenario()
{
    if (std::shared_ptr<KorTaskManagerScenario> scenario = Current().lock())
        return *scenario;
    auto scenario = std::make_shared<KorTaskManagerScenario>();
    Current() = scenario;
    KorEngine::Add(scenario, -1);
    return *scenario;
}

std::unique_ptr<ITask> KorTaskManager::MakeDelay(float aTime, bool aIgnoreCycle)
{
    auto task = std::make_unique<KorTask<>>(aIgnoreCycle);
    task->SetProcess(
        [this, aTime]
        {
            // One counter serves all delays, as only the current job runs. With aTime 0.5 and
            // frames of 0.2 it reads 0.2, 0.4, 0.6 and finishes on the third step; the extra 0.1
            // is dropped.
            _delay += Platform::Time::DeltaTime();
            if (aTime <= _delay)
            {
                _delay = 0;
                return true;
            }
            return false;
        });
    return task;
}

KorTaskManager& KorTaskManager::Delay(float aTime, bool aIgnoreCycle)
{
    return Enqueue(MakeDelay(aTime, aIgnoreCycle), false);
}

KorTaskManager& KorTaskManager::UrgentDelay(float aTime, bool aIgnoreCycle)
{
    return Enqueue(MakeDelay(aTime, aIgnoreCycle), true);
}

KorTaskManager& KorTaskManager::OnComplete(TaskManagerCompleteDelegate aCallback)
{
    _completeDelegate = std::move(aCallback);
    return *this;
}

KorTaskManager& KorTaskManager::Enqueue(std::unique_ptr<ITask> aTask, bool aUrgent)
{
    if (aUrgent)
        _queue.insert(_queue.begin(), std::move(aTask));
    else
        _queue.push_back(std::move(aTask));
    Start();
    return *this;
}

void KorTaskManager::Start()
{
    if (_isStarted)
        return;
    if (_updateMode == UpdateMode::Auto)
        Scenario().Add(shared_from_this());
    // A job left current by Stop() counts as finished here: it is requeued when cycled, else
    // released.
    NextTask(false);
    _isPaused = false;
    _isStarted = true;
}

void KorTaskManager::Stop()
{
    if (!_isStarted)
        return;
    if (_updateMode == UpdateMode::Auto)
        if (std::shared_ptr<KorTaskManagerScenario> scenario = Current().lock())
            scenario->Remove(*this);
    _isStarted = false;
}

void KorTaskManager::Kill()
{
    Stop();
    // The queue is emptied first, so that destructors run by dropping a callback find it already
    // clear if they call back in.
    std::vector<std::unique_ptr<ITask>> queue = std::move(_queue);
    _queue.clear();
    for (std::unique_ptr<ITask>& task : queue)
        Release(std::move(task));
}

void KorTaskManager::Break()
{
    if (_currentTask != nullptr)
        NextTask(_currentTask->IgnoreCycle());
}

void KorTaskManager::Execute()
{
    if (!_isStarted || _isPaused)
        return;
    if (_currentTask == nullptr)
    {
        // Stopping comes first: a listener that adds a job then finds the manager stopped, so
        // Start() lists it again and takes the job.
        Stop();
        EventFinished.Raise(*this);
        KorRunOnce(_completeDelegate);
        return;
    }
    ITask* task = _currentTask.get();
    _running = task;
    bool finished = false;
    try
    {
        finished = task->Execute();
    }
    catch (...)
    {
        // Without this reset a later Release() would take the job for one still running and park
        // it.
        _running = nullptr;
        _runningDropped.reset();
        throw;
    }
    _running = nullptr;
    // A job that broke or killed its own manager has already been moved on from.
    const bool stillCurrent = _currentTask.get() == task;
    std::unique_ptr<ITask> dropped = std::move(_runningDropped);
    if (dropped != nullptr)
        dropped->Release();
    if (finished && stillCurrent)
        NextTask(task->IgnoreCycle());
}

KorTaskManager& KorTaskManager::SetUpdateMode(UpdateMode aUpdateMode)
{
    if (aUpdateMode == _updateMode)
        return *this;
    _updateMode = aUpdateMode;
    if (_isStarted)
    {
        if (aUpdateMode == UpdateMode::Manual)
        {
            if (std::shared_ptr<KorTaskManagerScenario> scenario = Current().lock())
                scenario->Remove(*this);
        }
        else
            Scenario().Add(shared_from_this());
    }
    return *this;
}

void KorTaskManager::NextTask(bool aIgnoreCycle)
{
    if (_currentTask != nullptr)
    {
        // With A current and B, C queued, a cycled manager ends up with B current and C, A queued.
        if (!_isCycled || aIgnoreCycle)
            Release(std::move(_currentTask));
        else
            _queue.push_back(std::move(_currentTask));
    }
    // The elapsed time belongs to the delay job that was running; a skipped delay must not
    // shorten the next one.
    _delay = 0;
    if (_queue.empty())
    {
        // The end is reported by the next Execute(), not by the step that finished the last job.
        _currentTask = nullptr;
        return;
    }
    _currentTask = std::move(_queue.front());
    _queue.erase(_queue.begin());
}

void KorTaskManager::Release(std::unique_ptr<ITask> aTask)
{
    if (aTask == nullptr)
        return;
    // Clearing the callback now would destroy the function object whose call is still on the
    // stack.
    if (aTask.get() == _running)
    {
        _runningDropped = std::move(aTask);
        return;
    }
    aTask->Release();
}
} // namespace Korvane
