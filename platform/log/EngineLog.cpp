#include "platform/log/EngineLog.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>

namespace Platform
{
namespace
{
struct LogState
{
    std::shared_ptr<spdlog::logger> logger;
    std::map<int, EngineLog::ListenerDelegate> listeners;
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
    // Copy so that a listener may remove itself while being called.
    auto listeners = state.listeners;
    for (auto& [id, listener] : listeners)
        listener(aSeverity, aMessage, aContext);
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
    state.listeners.emplace(id, std::move(aListener));
    return id;
}

void EngineLog::RemoveListener(int aId)
{
    State().listeners.erase(aId);
}
} // namespace Platform
