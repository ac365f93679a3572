#pragma once

#include <functional>

namespace Verdalune
{
/// What every way of ending a level does to the play controls.
class LevelEnd
{
public:
    /// Disables, hides and resets the touch stick, so the character stops taking steering.
    static void StopTouchStick();
    /// Skips a screen that does not exist yet, with one debug line naming it and aSender.
    static void SkipScreen(const char* aScreen, const char* aSender);
    /// Opens the leaderboard moving the player by aFrom..aTo places; aNext runs when it is left.
    /// Without a leaderboard aNext runs at once.
    static void OpenLeaderboard(int aFrom, int aTo, std::function<void()> aNext, const char* aSender);
    /// Shows aText as a popup notification, when the menu has one.
    static void Notify(const char* aText, const char* aSender);
};
} // namespace Verdalune
