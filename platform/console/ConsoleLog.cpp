/*
 * Copies engine log lines into a bounded queue through a listener held from construction to
 * destruction, and counts and filters them. The listener captures this, so the object must stay at
 * one address.
 */
#include "platform/console/ConsoleLog.h"

#include <algorithm>
#include <cctype>

namespace Platform
{
// A limit of 0 becomes 1, so the newest line is always kept.
ConsoleLog::ConsoleLog(std::size_t aLimit) : _limit(std::max<std::size_t>(1, aLimit))
{
    _listener = EngineLog::AddListener([this](LogSeverity aSeverity, std::string_view aText, const void*)
                                       { Add(aSeverity, aText); });
}

ConsoleLog::~ConsoleLog()
{
    EngineLog::RemoveListener(_listener);
}

void ConsoleLog::Add(LogSeverity aSeverity, std::string_view aText)
{
    _lines.push_back({aSeverity, std::string(aText)});
    while (_lines.size() > _limit)
        _lines.pop_front();
}

std::size_t ConsoleLog::Count(LogSeverity aSeverity) const
{
    return static_cast<std::size_t>(std::count_if(_lines.begin(), _lines.end(),
                                                  [aSeverity](const Line& aLine)
                                                  { return aLine.severity == aSeverity; }));
}

void ConsoleLog::Clear()
{
    _lines.clear();
}

bool ConsoleLog::Passes(const Line& aLine, std::string_view aText, const bool aShown[4])
{
    // Debug, Info, Warning, Error.
    const int slot = std::clamp(static_cast<int>(aLine.severity) + 1, 0, 3);
    // The slot is the severity plus 1: Debug is -1 and reads aShown[0], Error is 2 and reads
    // aShown[3].
    if (!aShown[slot])
        return false;
    if (aText.empty())
        return true;
    // The cast matters because tolower is undefined for negative values, which bytes of non-ASCII
    // text can be.
    const auto lower = [](char aChar)
    { return static_cast<char>(std::tolower(static_cast<unsigned char>(aChar))); };
    return std::search(aLine.text.begin(), aLine.text.end(), aText.begin(), aText.end(),
                       [&](char aLeft, char aRight)
                       { return lower(aLeft) == lower(aRight); }) != aLine.text.end();
}
} // namespace Platform
