#pragma once

#include "framework/core/KorEvent.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Verdalune
{
class LevelLoader;
class LevelsPreset;

/// Chooses the level to load (by index, by name, or at random with weights that keep a level
/// from coming twice in a row) and wires each load into the entity engine: once a level is in,
/// the entities under its "Stage" are registered and the engine's initialize pass runs; before a
/// level goes, the cleanup pass runs and those entities are unregistered. Needs a LevelLoader on
/// the same object.
class LevelManager : public Platform::Component
{
    PLATFORM_COMPONENT(LevelManager, Platform::Component)

public:
    using LevelManagerDelegate = Korvane::KorEvent<>;
    using LevelManagerCallback = std::function<void()>;
    /// Scene name and why it could not be loaded (one line).
    using LevelManagerFailDelegate = Korvane::KorEvent<const std::string&, const std::string&>;

    /// The current weight of one level that may be drawn at random.
    struct RandomLevelItem
    {
        int levelIndex = 0;
        float probability = 1;
    };

    /// Raised after every level load.
    LevelManagerDelegate EventFinishLoading;
    /// Raised when a level scene could not be loaded (missing or malformed). The loaded callback
    /// stays pending for the next load that succeeds.
    LevelManagerFailDelegate EventFailLoading;
    const LevelsPreset* levelsPreset = nullptr;
    /// The object of a level scene whose entities are registered.
    std::string entityContainerName = "Stage";
    /// Makes the loaded level the world's active scene.
    bool setLoadedSceneAsActive = false;

    /// Levels in the preset (0, with an assertion, without a preset).
    int TotalLevels() const;
    bool IsLevelLoaded() const;
    /// The scene loaded last, or the empty string.
    std::string LastScene() const;
    const std::vector<std::string>& ScenesHistory() const;
    LevelLoader* Loader() const { return _loader; }

    /// One-shot: runs after the next finished load, then is cleared. Replaces an earlier one.
    LevelManager* OnLoaded(LevelManagerCallback aCallback);
    /// One-shot: runs at the next unload, after the engine has let go of the level's entities.
    LevelManager* OnUnloaded(LevelManagerCallback aCallback);

    /// An index outside the preset is warned about and loads nothing.
    LevelManager* LoadLevel(int aLevelIndex);
    LevelManager* LoadLevel(const std::string& aLevelName);
    LevelManager* LoadRandom();
    LevelManager* UnloadCurrentAndLoad(int aLevelIndex);
    LevelManager* UnloadCurrentAndLoad(const std::string& aLevelName);
    LevelManager* UnloadCurrentAndLoadRandom();
    /// Unloads the current level without loading another.
    LevelManager* UnloadCurrent();

    /// Marks the level at aLevelIndex, loaded at start instead of the saved one (the command line's
    /// --level), as the one the screens name while it is played and no level has been won since:
    /// the saved level number is still aSavedNumber.
    void SetRequestedLevel(int aLevelIndex, int aSavedNumber);
    /// The level number (from 1) the screens show for the level in play: the requested level's
    /// while it holds, else aSavedNumber (the saved game's).
    int LevelNumberInPlay(int aSavedNumber) const;

    /// Draws a level index by the weights (0 when no level may be drawn) and updates the weights.
    int SelectRandomLevel();
    /// The weights, built from the preset at the first random draw.
    const std::vector<RandomLevelItem>& RandomLevels() const { return _randomLevels; }

    void Awake() override;

private:
    /// The preset's scene at aLevelIndex, or empty after the warning or assertion.
    std::string SceneAt(int aLevelIndex) const;
    /// False, with a warning, while the loader is busy.
    bool CanStart(const std::string& aLevelName) const;
    void BuildRandomLevels();
    void OnLevelReady(const std::string& aSceneName);
    void OnLevelLeaving();

    std::vector<RandomLevelItem> _randomLevels;
    bool _randomLevelsBuilt = false;
    LevelLoader* _loader = nullptr;
    LevelManagerCallback _loadedCallback;
    LevelManagerCallback _unloadedCallback;
    std::string _requestedScene;
    int _requestedNumber = 0;
    int _savedNumberAtRequest = 0;
};
} // namespace Verdalune
