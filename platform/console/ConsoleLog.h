#pragma once

#include "platform/log/EngineLog.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace Platform
{
/// The last lines of the engine log for the debug console, each with its severity; the oldest go
/// once the limit is reached. Listens to EngineLog while it lives.
class ConsoleLog
{
public:
    struct Line
    {
        LogSeverity severity = LogSeverity::Info;
        std::string text;
    };

    explicit ConsoleLog(std::size_t aLimit = 1000);
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    const std::deque<Line>& Lines() const { return _lines; }
    std::size_t Count(LogSeverity aSeverity) const;
    void Clear();

    /// Whether aLine passes the console's filter: its severity is shown and its text holds aText
    /// (case-insensitive; empty: any).
    static bool Passes(const Line& aLine, std::string_view aText, const bool aShown[4]);

private:
    void Add(LogSeverity aSeverity, std::string_view aText);

    std::deque<Line> _lines;
    std::size_t _limit;
    int _listener = 0;
};
} // namespace Platform
