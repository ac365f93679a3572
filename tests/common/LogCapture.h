/*
 * Registers a listener with the engine log on construction, filters each message by severity as it
 * arrives, and stores the kept ones twice: as entries with severity and context, and as bare
 * texts. Both lists are filled and cleared together, so an index means the same message in either.
 * The queries scan these copies in arrival order, and destruction removes the listener.
 */
#pragma once
// Collects what the engine log writes while it lives, with the console kept quiet. Reads like a
// list of the captured texts (range-for, size, empty, [], clear) so tests can match on it.

#include "platform/log/EngineLog.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class LogCapture
{
public:
    struct Entry
    {
        Platform::LogSeverity severity;
        std::string text;
        // Kept exactly as the log passed it and not owned, so the object behind it may be gone by
        // the time a test looks.
        const void* context;
    };

    /// Which entries to keep.
    enum class Keep
    {
        Everything,
        /// Warnings and errors.
        Problems,
        Warnings,
        Errors
    };

    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    explicit LogCapture(Keep aKeep = Keep::Everything) : _keep(aKeep)
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        // The callback holds this object's address, so the object can't be copied and must
        // unregister before it dies. Both vectors already exist when the constructor body runs, so
        // a message may arrive at once.
        _listener = Platform::EngineLog::AddListener(
            [this](Platform::LogSeverity aSeverity, std::string_view aText, const void* aContext)
            {
                if (!Keeps(aSeverity))
                    return;
                _entries.push_back({aSeverity, std::string(aText), aContext});
                _texts.emplace_back(aText);
            });
    }
    ~LogCapture() { Platform::EngineLog::RemoveListener(_listener); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }
    const std::vector<std::string>& Texts() const { return _texts; }
    operator const std::vector<std::string>&() const { return _texts; }

    /// Whether any captured text contains aPart.
    bool Contains(std::string_view aPart) const
    {
        for (const std::string& text : _texts)
            if (text.find(aPart) != std::string::npos)
                return true;
        return false;
    }
    /// Captured entries of at least aSeverity that contain every one of aParts.
    std::size_t Count(Platform::LogSeverity aSeverity, std::initializer_list<std::string_view> aParts) const
    {
        std::size_t count = 0;
        for (const Entry& entry : _entries)
        {
            // Relies on LogSeverity being ordered from mild to grave, so asking for Warning counts
            // errors too, unlike Keep::Warnings. With no parts, severity alone decides.
            bool all = entry.severity >= aSeverity;
            for (std::string_view part : aParts)
                all = all && entry.text.find(part) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }
    /// The captured texts, one a line (for failure messages).
    std::string Joined() const
    {
        std::string all;
        for (const std::string& text : _texts)
            all += text + "\n";
        return all;
    }

    const_iterator begin() const { return _texts.begin(); }
    const_iterator end() const { return _texts.end(); }
    std::size_t size() const { return _texts.size(); }
    bool empty() const { return _texts.empty(); }
    // No bounds check: the index must be below size(), and front() and back() need at least one
    // captured text.
    const std::string& operator[](std::size_t aIndex) const { return _texts[aIndex]; }
    const std::string& front() const { return _texts.front(); }
    const std::string& back() const { return _texts.back(); }
    void clear()
    {
        _texts.clear();
        _entries.clear();
    }

private:
    // Applied on arrival, so a message turned away here can't be found by any later query.
    bool Keeps(Platform::LogSeverity aSeverity) const
    {
        switch (_keep)
        {
        case Keep::Problems:
            return aSeverity == Platform::LogSeverity::Warning || aSeverity == Platform::LogSeverity::Error;
        case Keep::Warnings:
            return aSeverity == Platform::LogSeverity::Warning;
        case Keep::Errors:
            return aSeverity == Platform::LogSeverity::Error;
        case Keep::Everything:
            break;
        }
        return true;
    }

    Keep _keep;
    int _listener = 0;
    std::vector<Entry> _entries;
    std::vector<std::string> _texts;
};
