#include "platform/log/EngineLog.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Platform
{
namespace
{
struct Listener
{
    int id; // 0 once removed while entries were being handed out
    EngineLog::ListenerDelegate delegate;
};

struct LogState
{
    std::shared_ptr<spdlog::logger> logger;
    // In the order they were added. While an entry is handed out (writing > 0) nothing in the list
    // moves: removed listeners are only marked and new ones wait in `added`, so a listener may add
    // or remove listeners, itself among them, and write entries of its own.
    std::vector<Listener> listeners;
    std::vector<Listener> added;
    int writing = 0;
    bool removedWhileWriting = false;
    int nextId = 1;
    bool consoleEnabled = true;
    LogSeverity minimum = LogSeverity::Info;

    LogState()
    {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("verdalune", console);
        logger->set_pattern("%^[%L]%$ %v");
        logger->set_level(spdlog::level::trace);
    }
};

LogState& State()
{
    static LogState state;
    return state;
}

void Settle(LogState& aState)
{
    if (aState.removedWhileWriting)
        std::erase_if(aState.listeners, [](const Listener& aListener) { return aListener.id == 0; });
    aState.removedWhileWriting = false;
    for (Listener& listener : aState.added)
        aState.listeners.push_back(std::move(listener));
    aState.added.clear();
}

spdlog::level::level_enum ToSpd(LogSeverity aSeverity)
{
    switch (aSeverity)
    {
    case LogSeverity::Warning:
        return spdlog::level::warn;
    case LogSeverity::Error:
        return spdlog::level::err;
    case LogSeverity::Debug:
        return spdlog::level::debug;
    case LogSeverity::Info:
        break;
    }
    return spdlog::level::info;
}
} // namespace

void EngineLog::Write(LogSeverity aSeverity, std::string_view aMessage, const void* aContext)
{
    LogState& state = State();
    if (aSeverity >= state.minimum)
    {
        for (auto& sink : state.logger->sinks())
            sink->set_level(spdlog::level::trace);
        if (!state.consoleEnabled && !state.logger->sinks().empty())
            state.logger->sinks().front()->set_level(spdlog::level::off);
        state.logger->log(ToSpd(aSeverity), "{}", aMessage);
    }
    // Listeners added by a listener first hear the next entry; removed ones hear no more.
    struct Writing
    {
        LogState& state;
        explicit Writing(LogState& aState) : state(aState) { ++state.writing; }
        ~Writing()
        {
            if (--state.writing == 0)
                Settle(state);
        }
    } writing(state);
    const std::size_t count = state.listeners.size();
    for (std::size_t i = 0; i < count; ++i)
        if (state.listeners[i].id != 0)
            state.listeners[i].delegate(aSeverity, aMessage, aContext);
}

void EngineLog::SetMinimumSeverity(LogSeverity aMinimum)
{
    State().minimum = aMinimum;
}

LogSeverity EngineLog::MinimumSeverity()
{
    return State().minimum;
}

void EngineLog::SetConsoleEnabled(bool aEnabled)
{
    State().consoleEnabled = aEnabled;
}

bool EngineLog::OpenFile(const std::string& aPath)
{
    try
    {
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(aPath, 2 * 1024 * 1024, 3);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        State().logger->sinks().push_back(file);
        return true;
    }
    catch (const spdlog::spdlog_ex& e)
    {
        Write(LogSeverity::Warning, std::string("Can't open log file `") + aPath + "`: " + e.what());
        return false;
    }
}

int EngineLog::AddListener(ListenerDelegate aListener)
{
    LogState& state = State();
    const int id = state.nextId++;
    (state.writing > 0 ? state.added : state.listeners).push_back({id, std::move(aListener)});
    return id;
}

void EngineLog::RemoveListener(int aId)
{
    LogState& state = State();
    if (aId <= 0)
        return;
    std::erase_if(state.added, [aId](const Listener& aListener) { return aListener.id == aId; });
    const auto found = std::find_if(state.listeners.begin(), state.listeners.end(),
                                    [aId](const Listener& aListener) { return aListener.id == aId; });
    if (found == state.listeners.end())
        return;
    if (state.writing > 0)
    {
        // It may be the listener being called: it stays where it is until the entry is out.
        found->id = 0;
        state.removedWhileWriting = true;
    }
    else
        state.listeners.erase(found);
}
} // namespace Platform
