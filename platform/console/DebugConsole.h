#pragma once

#include "platform/console/ConsoleLog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform
{
/// The debug console: the log lines with their severities and a filter, and the declared commands
/// as a tree of their paths. Drawn with Dear ImGui over the UI of a window (or offscreen) backend
/// once Install has put it there; without that it keeps its state and draws nothing.
class DebugConsole
{
public:
    using VisibilityDelegate = std::function<void(bool aVisible)>;

    static DebugConsole& Instance();

    /// Puts the console over the window backend made after this call; aVisible opens it at once.
    /// Backquote toggles it on a desktop.
    static void Install(bool aVisible);
    static bool IsInstalled();

    void Show(bool aVisible = true);
    void Hide() { Show(false); }
    void Toggle() { Show(!_visible); }
    bool IsVisible() const { return _visible; }

    /// Returns an id for RemoveVisibilityListener.
    int AddVisibilityListener(VisibilityDelegate aListener);
    void RemoveVisibilityListener(int aId);

    ConsoleLog& Log() { return *_log; }

    /// The filter the log view shows: text (case-insensitive) and one switch per severity
    /// (debug, info, warning, error).
    std::string filter;
    bool shown[4] = {true, true, true, true};

private:
    DebugConsole();

    std::unique_ptr<ConsoleLog> _log;
    std::map<int, VisibilityDelegate> _listeners;
    int _nextListener = 1;
    bool _visible = false;
};
} // namespace Platform
