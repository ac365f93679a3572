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
    /// Ends play in every location: the clock stops, so a level that a trigger ended can't also
    /// run out of time behind the screens that follow.
    static void StopLocations();
    /// Skips a screen that does not exist yet, with one debug line naming it and aSender.
    static void SkipScreen(const char* aScreen, const char* aSender);
    /// Opens the leaderboard moving the player by aFrom..aTo places; aNext runs when it is left.
    /// Without a leaderboard aNext runs at once.
    static void OpenLeaderboard(int aFrom, int aTo, std::function<void()> aNext, const char* aSender);
    /// Opens the level-complete or the level-lost screen.
    static void OpenDebriefing(const char* aSender);
    static void OpenGameOver(const char* aSender);
    /// Hides the HUD's restart button and progress bar (and, with aAll, its tree bar too) and the
    /// health bars: what a trigger that ends the level hides.
    static void HidePlayScreens(bool aAll);
    /// Shows aText as a popup notification, when the menu has one.
    static void Notify(const char* aText, const char* aSender);
};
} // namespace Verdalune
