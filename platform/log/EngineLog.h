#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform
{
enum class LogSeverity
{
    /// Chatter for whoever is chasing a problem (--log-level debug); off by default.
    Debug = -1,
    Info = 0,
    Warning = 1,
    Error = 2
};

/// The engine's log: three severities, written to the console and, once OpenFile() is called,
/// to a rotating file. Listeners (the debug console, tests) see every entry that is written.
class EngineLog
{
public:
    using ListenerDelegate =
        std::function<void(LogSeverity, std::string_view aMessage, const void* aContext)>;

    /// Writes one entry. aContext is an optional object the entry points at (may be null).
    static void Write(LogSeverity aSeverity, std::string_view aMessage, const void* aContext = nullptr);
    static void Debug(std::string_view aMessage) { Write(LogSeverity::Debug, aMessage); }
    static void Info(std::string_view aMessage) { Write(LogSeverity::Info, aMessage); }
    static void Warning(std::string_view aMessage) { Write(LogSeverity::Warning, aMessage); }
    static void Error(std::string_view aMessage) { Write(LogSeverity::Error, aMessage); }

    /// Entries below aMinimum are not written to the console or the file (listeners still see them).
    static void SetMinimumSeverity(LogSeverity aMinimum);
    static LogSeverity MinimumSeverity();
    /// Keeps the console quiet (tests and benchmarks); listeners still see every entry.
    static void SetConsoleEnabled(bool aEnabled);
    /// Starts writing to a rotating log file at aPath as well; returns false when it cannot be opened.
    static bool OpenFile(const std::string& aPath);

    /// Returns an id for RemoveListener. Listeners are called in the order they were added; one
    /// may add or remove listeners (itself too) and write entries while it is called: a listener
    /// removed meanwhile hears no more entries, one added hears from the next entry on.
    static int AddListener(ListenerDelegate aListener);
    static void RemoveListener(int aId);
};
} // namespace Platform
