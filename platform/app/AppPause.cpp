#include "platform/app/AppPause.h"

#include "platform/log/EngineLog.h"

#include <exception>
#include <utility>
#include <vector>

namespace Platform
{
namespace
{
struct State
{
    unsigned reasons = 0;
    std::vector<std::pair<int, AppPause::PauseDelegate>> listeners;
    int nextId = 1;
};

// Never destroyed: components that listen remove themselves when their world goes, which may
// be after the statics at exit.
State& Get()
{
    static State* state = new State();
    return *state;
}

unsigned Bit(AppPause::Reason aReason)
{
    return 1u << static_cast<unsigned>(aReason);
}
} // namespace

void AppPause::Set(Reason aReason, bool aActive)
{
    State& state = Get();
    const bool wasPaused = state.reasons != 0;
    state.reasons = aActive ? state.reasons | Bit(aReason) : state.reasons & ~Bit(aReason);
    const bool paused = state.reasons != 0;
    if (paused == wasPaused)
        return;
    // A copy: listeners may add or remove listeners while they are called.
    const auto listeners = state.listeners;
    for (const auto& [id, listener] : listeners)
    {
        try
        {
            listener(paused);
        }
        catch (const std::exception& e)
        {
            EngineLog::Error(std::string("[App] A listener of the ") + (paused ? "pause" : "resume") +
                             " failed: " + e.what());
        }
    }
}

bool AppPause::IsPaused()
{
    return Get().reasons != 0;
}

int AppPause::AddListener(PauseDelegate aListener)
{
    State& state = Get();
    const int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(aListener));
    return id;
}

void AppPause::RemoveListener(int aId)
{
    auto& listeners = Get().listeners;
    std::erase_if(listeners, [aId](const auto& aEntry) { return aEntry.first == aId; });
}

void AppPause::Reset()
{
    State& state = Get();
    state.reasons = 0;
    state.listeners.clear();
}
} // namespace Platform
