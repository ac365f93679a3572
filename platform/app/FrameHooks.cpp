/*
 * Keeps one ordered list of callbacks per frame stage and runs a stage's list on request. While a
 * stage runs, its list keeps its size: additions wait in a second list, removals only set a flag,
 * and both are settled when the run ends. An idle stage takes its changes straight away. The lists
 * are shared and have no lock, so callers must stay on one thread.
 */
#include "platform/app/FrameHooks.h"

#include "platform/log/EngineLog.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

namespace Platform
{
namespace
{
struct Hook
{
    int id;
    int order;
    FrameHooks::HookDelegate run;
    bool removed;
};

// Render must stay the last stage: its value 4 gives 5 lists, one per FrameStage.
constexpr std::size_t StageCount = static_cast<std::size_t>(FrameStage::Render) + 1;

struct State
{
    std::array<std::vector<Hook>, StageCount> stages;
    std::array<std::vector<Hook>, StageCount> added; // waiting while their stage runs
    std::array<bool, StageCount> running{};
    int nextId = 1;
};

// Never destroyed: services that are statics themselves remove their hooks from their
// destructors at exit, after a function-local State would already be gone.
State& Get()
{
    static State* state = new State();
    return *state;
}

// upper_bound finds the place after hooks of equal order, so a new order 0 put into 0, 0, 5 lands
// at index 2.
void Insert(std::vector<Hook>& aHooks, Hook aHook)
{
    const auto at = std::upper_bound(aHooks.begin(), aHooks.end(), aHook.order,
                                     [](int aOrder, const Hook& aOther) { return aOrder < aOther.order; });
    aHooks.insert(at, std::move(aHook));
}
} // namespace

int FrameHooks::Add(FrameStage aStage, HookDelegate aHook, int aOrder)
{
    State& state = Get();
    const auto stage = static_cast<std::size_t>(aStage);
    const int id = state.nextId++;
    Hook hook{id, aOrder, std::move(aHook), false};
    if (state.running[stage])
        state.added[stage].push_back(std::move(hook));
    else
        Insert(state.stages[stage], std::move(hook));
    return id;
}

void FrameHooks::Remove(int aId)
{
    State& state = Get();
    for (std::size_t stage = 0; stage < StageCount; ++stage)
    {
        for (Hook& hook : state.added[stage])
            hook.removed = hook.removed || hook.id == aId;
        for (Hook& hook : state.stages[stage])
            hook.removed = hook.removed || hook.id == aId;
        // During a run the flag has to do: the hook being erased could be the very one that called
        // Remove, and the index in Run would skip its neighbour.
        if (!state.running[stage])
            std::erase_if(state.stages[stage], [](const Hook& aHook) { return aHook.removed; });
    }
}

void FrameHooks::Run(FrameStage aStage)
{
    State& state = Get();
    const auto stage = static_cast<std::size_t>(aStage);
    // A hook that runs its own stage again gets nothing; running a different stage from a hook
    // works.
    if (state.running[stage])
        return;
    state.running[stage] = true;
    // By index and by reference into a vector nobody grows meanwhile: additions wait aside.
    std::vector<Hook>& hooks = state.stages[stage];
    for (std::size_t i = 0; i < hooks.size(); ++i)
    {
        if (hooks[i].removed)
            continue;
        try
        {
            hooks[i].run();
        }
        catch (const std::exception& e)
        {
            EngineLog::Error("A frame hook failed: " + std::string(e.what()));
        }
        catch (...)
        {
            EngineLog::Error("A frame hook failed.");
        }
    }
    state.running[stage] = false;
    std::erase_if(hooks, [](const Hook& aHook) { return aHook.removed; });
    // Merged in the order they were added, so that ties keep that order. One removed while it
    // waited is dropped here.
    for (Hook& hook : state.added[stage])
        if (!hook.removed)
            Insert(hooks, std::move(hook));
    state.added[stage].clear();
}

void FrameHooks::Clear()
{
    State& state = Get();
    for (std::size_t stage = 0; stage < StageCount; ++stage)
    {
        state.added[stage].clear();
        // Called from a hook, this must leave the list standing for Run, which erases the flagged
        // hooks at its end.
        if (state.running[stage])
            for (Hook& hook : state.stages[stage])
                hook.removed = true;
        else
            state.stages[stage].clear();
    }
}
} // namespace Platform
