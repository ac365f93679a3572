#pragma once

#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "framework/inject/KorAbstractBootstrapper.h"
#include "framework/log/Verbosity.h"
#include "game/flow/PlayerFeedback.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

PLATFORM_ENUM(Korvane::Verbosity, "Verbosity", {"None", 0}, {"Verbose", 1}, {"Normal", 2},
              {"ErrorsAndWarnings", 3}, {"Errors", 4})

namespace Korvane
{
class KorPoolLoaderSystem;
}

namespace Platform
{
class AudioMixer;
class Camera;
class UiCamera;
class UiRoot;
} // namespace Platform

namespace Verdalune
{
class BuildVersion;
class LevelManager;

/// The program's entry component, on the start-up scene's object with LevelManager, LevelLoader
/// and ResizeScreenHandler. When created it fills the injection container; in its first frame it
/// builds the menu and gameplay scenarios, covers the screen, fills the pools and then loads the
/// saved level; from then on it drives the engine every frame and every physics step.
class Game : public Platform::Component, public Korvane::KorAbstractBootstrapper
{
    PLATFORM_COMPONENT(Game, Platform::Component)

public:
    /// The pool presets filled at launch, in this order.
    static constexpr const char* SoundsPool = "Pools/sounds_pool";
    static constexpr const char* EffectsPool = "Pools/effects_pool";
    static constexpr const char* GrassPool = "Pools/grass_pool";
    /// Pool containers built per frame while the screen is covered.
    static constexpr int PoolsPerStep = 10;
    /// Seconds from the first level's arrival to the lobby.
    static constexpr float LobbyDelay = 0.25f;
    /// Seconds a level's load failure stays readable on the curtain before the first level loads.
    static constexpr float FailedLevelMessageTime = 3.0f;

    const BuildVersion* buildVersion = nullptr;
    const Platform::AudioMixer* audioMixer = nullptr;
    Platform::Ref<Platform::Camera> mainCamera;
    Korvane::Verbosity verbosity = Korvane::Verbosity::Verbose;
    bool stripHtmlTags = false;

    Platform::UiRoot* GetUiRoot() const { return _uiRoot; }
    void SetUiRoot(Platform::UiRoot* aUiRoot) { _uiRoot = aUiRoot; }
    Platform::UiCamera* GetUiCamera() const { return _uiCamera; }
    void SetUiCamera(Platform::UiCamera* aUiCamera) { _uiCamera = aUiCamera; }
    LevelManager* GetLevelManager() const { return _levelManager; }
    void SetLevelManager(LevelManager* aLevelManager) { _levelManager = aLevelManager; }

    static void DeclareInjections(Korvane::KorInjectTable<Game>& aTable)
    {
        aTable.Property(&Game::SetUiRoot).Property(&Game::SetUiCamera).Property(&Game::SetLevelManager);
    }

    /// Registers the services of the start-up scene, each as a shared instance (null when the
    /// scene lacks it).
    void Configure(Korvane::IInjectContainer& aContainer) override;
    /// Adds the Menu scenario at priority 1 with its controllers.
    void InitializeUI();
    /// Adds the Gameplay scenario at priority 2.
    void InitializeSystems();
    /// Applies the interstitial pacing of the first remote-configuration update after launch.
    void UpdateConfigHandler();

    /// The loader filling the pools at launch; null once they are full.
    Korvane::KorPoolLoaderSystem* PoolLoader() const { return _poolLoader.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    /// A paused phone game may be killed without another word: the progress is saved at once.
    void OnApplicationPause(bool aPaused);
    void OnPoolsLoaded();
    void OnFirstLevelLoaded();
    /// Says on the curtain which level failed and why; a headless run that asked for that level
    /// ends with exit code 1, any other run falls back to the preset's first level.
    void OnLevelFailed(const std::string& aScene, const std::string& aProblem);

    Platform::Ref<Platform::UiRoot> _uiRoot;
    Platform::Ref<Platform::UiCamera> _uiCamera;
    LevelManager* _levelManager = nullptr;
    Korvane::KorEventHandle _configUpdateHandle = 0;
    int _pauseListener = 0;
    std::shared_ptr<Korvane::KorPoolLoaderSystem> _poolLoader;
    // Clicks and vibrations for as long as the game runs.
    PlayerFeedback _feedback;
};
} // namespace Verdalune
