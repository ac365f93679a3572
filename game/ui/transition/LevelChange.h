#pragma once

#include <functional>

namespace Verdalune
{
class LevelManager;

/// A change of level behind the curtain, as every screen that changes levels does it: the curtain
/// fades in after a delay; once it is opaque the caller's step starts the load; when the level is
/// in, the curtain fades out and the menu's entry screen (the lobby) opens.
class LevelChange
{
public:
    using LoadDelegate = std::function<void(LevelManager&)>;

    /// Without a curtain the load starts at once; without a level manager nothing happens (an
    /// error says so).
    static void Run(LevelManager* aLevelManager, float aCurtainDelay, LoadDelegate aLoad);
    /// The same level again (the scene loaded last).
    static void Reload(LevelManager* aLevelManager, float aCurtainDelay);
    /// The level the saved record points at; past the list's end the index is pinned to the last
    /// level (and saved) and a random level is played.
    static void LoadNext(LevelManager* aLevelManager, float aCurtainDelay);
};
} // namespace Verdalune
