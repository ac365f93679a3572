#pragma once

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
};
} // namespace Verdalune
