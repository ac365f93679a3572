#pragma once

#include <functional>

namespace Platform
{
/// Whether the game has the player: a phone sends it to the background (the home button, a
/// call), a desktop minimises it or gives the focus to another window. Each of these is a reason
/// to pause; the game resumes when none is left. Listeners hear each change of the whole state
/// once, on the frame thread, in the order they were added. A paused phone game may be killed
/// without another word, so whatever must survive is saved when the pause is heard.
class AppPause
{
public:
    enum class Reason
    {
        Minimized,
        FocusLost,
        Background
    };
    using PauseDelegate = std::function<void(bool aPaused)>;

    /// Sets or clears one reason; raises the listeners when IsPaused changes.
    static void Set(Reason aReason, bool aActive);
    static bool IsPaused();

    /// Returns an id for RemoveListener (never 0). A listener may add or remove listeners; one
    /// that throws is logged and the others are still called.
    static int AddListener(PauseDelegate aListener);
    static void RemoveListener(int aId);
    /// No reason left and no listener (a new run, tests).
    static void Reset();
};
} // namespace Platform
