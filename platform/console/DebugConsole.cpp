/*
 * Holds one process-wide console and pushes changes of its visibility to listeners. Install hands
 * the window backend an overlay that refers to that same instance, and opening, hiding and
 * toggling all go through Show.
 */
#include "platform/console/DebugConsole.h"

#include "platform/console/ConsoleOverlay.h"

namespace Platform
{
DebugConsole::DebugConsole() : _log(std::make_unique<ConsoleLog>()) {}

void DebugConsole::Install(bool aVisible)
{
    Instance().Show(aVisible);
    WindowAppBackend::SetOverlay(std::make_shared<ConsoleOverlay>(Instance()));
}

bool DebugConsole::IsInstalled()
{
    return WindowAppBackend::HasOverlay();
}

DebugConsole& DebugConsole::Instance()
{
    static DebugConsole console;
    return console;
}

void DebugConsole::Show(bool aVisible)
{
    // An unchanged value stops here, so listeners hear real changes only.
    if (_visible == aVisible)
        return;
    _visible = aVisible;
    // A listener may remove itself while being called.
    auto listeners = _listeners;
    // Ids are looked up in the live map, so a listener removed by an earlier one is skipped.
    for (auto& [id, listener] : listeners)
        if (_listeners.count(id) != 0)
            listener(aVisible);
}

int DebugConsole::AddVisibilityListener(VisibilityDelegate aListener)
{
    const int id = _nextListener++;
    _listeners.emplace(id, std::move(aListener));
    return id;
}

void DebugConsole::RemoveVisibilityListener(int aId)
{
    _listeners.erase(aId);
}
} // namespace Platform
