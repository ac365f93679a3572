/*
 * Holds step functions in starting order and calls the running ones once per Update. Stopping,
 * finishing and failing only clear a routine's running flag; the entry itself goes at the end of
 * an Update. Queries therefore look at the flag and not at the size of the list.
 */
#include "platform/app/Routines.h"

#include "platform/log/EngineLog.h"

#include <algorithm>
#include <deque>
#include <exception>

namespace Platform
{
namespace
{
struct Routine
{
    Routines::Id id;
    Routines::StepDelegate step;
    const void* owner;
    bool running;
};

struct State
{
    // A deque: a step may start routines, and push_back must not move the one being run.
    std::deque<Routine> routines;
    Routines::Id nextId = 1;
    bool updating = false;
};

State& Get()
{
    static State state;
    return state;
}
} // namespace

Routines::Id Routines::Start(StepDelegate aStep, const void* aOwner)
{
    // An empty std::function would throw when called, so it is refused with the id that no routine
    // has.
    if (!aStep)
        return 0;
    State& state = Get();
    const Id id = state.nextId++;
    state.routines.push_back({id, std::move(aStep), aOwner, true});
    return id;
}

bool Routines::Stop(Id aId)
{
    // A second Stop of the same id returns false, even while the entry is still waiting to be
    // erased.
    for (Routine& routine : Get().routines)
        if (routine.id == aId && routine.running)
        {
            routine.running = false;
            return true;
        }
    return false;
}

int Routines::StopOwner(const void* aOwner)
{
    int stopped = 0;
    // Null means no owner, so routines started without one are not a group that can be stopped
    // here.
    if (aOwner == nullptr)
        return stopped;
    for (Routine& routine : Get().routines)
        if (routine.owner == aOwner && routine.running)
        {
            routine.running = false;
            ++stopped;
        }
    return stopped;
}

void Routines::StopAll()
{
    for (Routine& routine : Get().routines)
        routine.running = false;
}

bool Routines::IsRunning(Id aId)
{
    const auto& routines = Get().routines;
    return std::any_of(routines.begin(), routines.end(),
                       [aId](const Routine& aRoutine) { return aRoutine.id == aId && aRoutine.running; });
}

std::size_t Routines::Count()
{
    const auto& routines = Get().routines;
    return static_cast<std::size_t>(std::count_if(routines.begin(), routines.end(),
                                                  [](const Routine& aRoutine) { return aRoutine.running; }));
}

void Routines::Update()
{
    State& state = Get();
    // A step that calls Update itself gets nothing, which keeps the erase below from destroying
    // the step that is being run.
    if (state.updating)
        return;
    state.updating = true;
    // The count is taken before the first step: with 3 routines, one started by a step becomes the
    // fourth and waits for the next Update.
    const std::size_t count = state.routines.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Routine& routine = state.routines[i];
        if (!routine.running)
            continue;
        try
        {
            if (routine.step())
                routine.running = false;
        }
        catch (const std::exception& e)
        {
            routine.running = false;
            EngineLog::Error("Routine " + std::to_string(routine.id) +
                             " failed and was stopped: " + e.what());
        }
        catch (...)
        {
            routine.running = false;
            EngineLog::Error("Routine " + std::to_string(routine.id) + " failed and was stopped.");
        }
    }
    // Erasing waits until the loop is over, since a step may stop itself or others and its
    // captures must outlive the call.
    std::erase_if(state.routines, [](const Routine& aRoutine) { return !aRoutine.running; });
    state.updating = false;
}
} // namespace Platform
