/*
 * Helpers that tie a test's surroundings to a scope: a temporary folder that goes away with its
 * object, and a recorder that collects engine log entries from construction to destruction. Tests
 * create the recorder before the code they watch, since earlier entries are not seen.
 */
#pragma once

#include "platform/log/EngineLog.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir
{
public:
    TempDir()
    {
        // A random number in the name keeps test processes running side by side out of each
        // other's folders.
        std::random_device device;
        _path = std::filesystem::temp_directory_path() / ("verdalune-analytics-" + std::to_string(device()));
        std::filesystem::create_directories(_path);
    }
    ~TempDir()
    {
        // The overload with an error code does not throw for a file that cannot be removed, which
        // matters in a destructor.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    // A copy would name the same folder, and the first of the two to be destroyed would delete it
    // under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string File(const std::string& aName) const { return (_path / aName).string(); }

    /// Every byte of every file in the folder, for looking for what must not be stored.
    std::string AllBytes() const
    {
        std::string bytes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_path))
            if (entry.is_regular_file())
            {
                std::ifstream file(entry.path(), std::ios::binary);
                // A new stream for each file: inserting the buffer of an empty file sets failbit,
                // and a shared stream would then take in nothing more.
                std::ostringstream text;
                text << file.rdbuf();
                bytes += text.str();
            }
        return bytes;
    }

private:
    std::filesystem::path _path;
};

/// Every engine log entry written while it lives, debug ones included.
class LogLines
{
public:
    struct Line
    {
        Platform::LogSeverity severity;
        std::string text;
    };

    LogLines()
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        // The listener holds this object's address, so the object must stay where it is until the
        // destructor removes the listener by its id.
        _id = Platform::EngineLog::AddListener(
            [this](Platform::LogSeverity aSeverity, std::string_view aText, const void*) {
                // Copied into a string, because the view need not outlive the call.
                lines.push_back({aSeverity, std::string(aText)});
            });
    }
    ~LogLines() { Platform::EngineLog::RemoveListener(_id); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    int Count(Platform::LogSeverity aSeverity, const std::string& aPart) const
    {
        int count = 0;
        for (const Line& line : lines)
            count += line.severity == aSeverity && line.text.find(aPart) != std::string::npos ? 1 : 0;
        return count;
    }
    bool AnyContains(const std::string& aPart) const
    {
        for (const Line& line : lines)
            if (line.text.find(aPart) != std::string::npos)
                return true;
        return false;
    }

    std::vector<Line> lines;

private:
    int _id = 0;
};
