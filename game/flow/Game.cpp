/*
 * Bootstraps the game, picks the first level and passes the ticks on to KorEngine. Configure hands
 * the scene's services to the injection container; Start then applies the settings, creates the
 * screens and the gameplay system, covers the view with the transition and starts filling the
 * pools. The rest is a chain of callbacks: full pools choose and load a level, a loaded level
 * fades in and opens the lobby, a failed one shows a message and may fall back to the first level.
 * The menu must exist before any of these callbacks run, as they all reach the screens through it.
 */
#include "game/flow/Game.h"

#include "framework/core/KorDelayed.h"
#include "framework/core/KorEngine.h"
#include "framework/inject/KorInject.h"
#include "framework/log/A.h"
#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolLoaderSystem.h"
#include "game/flow/Gameplay.h"
#include "game/flow/autoplay/FinalStateHash.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/levels/LevelsPreset.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/flow/upgrades/LocationService.h"
#include "game/flow/version/BuildVersion.h"
#include "game/services/AdWrapper.h"
#include "game/services/ConfigId.h"
#include "game/services/RemoteConfig.h"
#include "game/services/StatsWrapper.h"
#include "game/ui/cursor/CursorController.h"
#include "game/ui/debriefing/DebriefingController.h"
#include "game/ui/flyingcoins/FlyingCoinsController.h"
#include "game/ui/flyinglabels/FlyingLabelsController.h"
#include "game/ui/fpsmonitor/FpsMonitor.h"
#include "game/ui/gameover/GameOverController.h"
#include "game/ui/healthbar/HealthBarController.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/TransformExtension.h"
#include "game/ui/leadboard/LeadboardController.h"
#include "game/ui/lobby/LobbyController.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/rateus/RateUsController.h"
#include "game/ui/settings/SettingsController.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/ui/transition/TransitionController.h"
#include "game/world/cameras/ICameraService.h"
#include "game/world/cameras/KorCameraShake.h"
#include "platform/app/AppPause.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioMixer.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"

#include <array>
#include <cctype>

PLATFORM_DEFINE_TYPE(Verdalune::Game, "Game", PLATFORM_FIELD(buildVersion), PLATFORM_FIELD(audioMixer),
                     PLATFORM_FIELD(mainCamera), PLATFORM_FIELD(verbosity), PLATFORM_FIELD(stripHtmlTags))

namespace Verdalune
{
namespace
{
constexpr int kTargetFrameRate = 60;

// The first T in the loaded scenes, inactive objects included: the bootstrap runs while the
// start-up scene is still waking up.
template <class T>
T* FindInScenes()
{
    // Scenes and roots are tried in index order, so with several matches the lowest scene and root
    // index wins.
    Platform::World& world = Platform::World::Current();
    for (std::size_t s = 0; s < world.SceneCount(); ++s)
    {
        Platform::Scene& scene = world.GetSceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r)
            if (T* found = scene.Root(r).GetComponentInChildren<T>(true))
                return found;
    }
    return nullptr;
}

// The first component on aObject or below it that implements T (an interface, not a component).
template <class T>
T* FindBelow(const Platform::SceneObject& aObject)
{
    // The object's own components are tested before its children, and each child's whole subtree
    // before the next child. The dynamic_cast is what allows T to be a plain interface that no
    // component lookup by type would know.
    for (const auto& component : aObject.Components())
        if (auto* found = dynamic_cast<T*>(component.get()))
            return found;
    for (std::size_t i = 0; i < aObject.ChildCount(); ++i)
        if (T* found = FindBelow<T>(aObject.Child(i)))
            return found;
    return nullptr;
}
} // namespace

// Entries differ in where they are looked for: the UI root and camera anywhere in the loaded
// scenes, LevelManager and ResizeScreenHandler only on Game's own object, the camera and location
// services on it or below it. A lookup that finds nothing registers null, so users of these
// entries have to check, as OnPoolsLoaded does for the level manager.
void Game::Configure(Korvane::IInjectContainer& aContainer)
{
    aContainer.RegisterSingleton<Game>(this);
    aContainer.RegisterSingleton<Platform::UiRoot>(FindInScenes<Platform::UiRoot>());
    aContainer.RegisterSingleton<Platform::UiCamera>(FindInScenes<Platform::UiCamera>());
    aContainer.RegisterSingleton<LevelManager>(GetComponent<LevelManager>());
    aContainer.RegisterSingleton<KorCameraShake>(
        mainCamera != nullptr ? mainCamera->GetComponent<KorCameraShake>() : nullptr);
    aContainer.RegisterSingleton<ResizeScreenHandler>(GetComponent<ResizeScreenHandler>());
    aContainer.RegisterSingleton<ICameraService>(FindBelow<ICameraService>(Object()));
    aContainer.RegisterSingleton<LocationService>(Object().GetComponentInChildren<LocationService>(true));
}

void Game::Awake()
{
    Bootstrap();
    // The listener captures this, so its handle is kept for OnDestroy to remove it; otherwise a
    // later pause would call into a destroyed Game.
    _pauseListener = Platform::AppPause::AddListener([this](bool aPaused) { OnApplicationPause(aPaused); });
}

void Game::OnDestroy()
{
    Platform::AppPause::RemoveListener(_pauseListener);
    _pauseListener = 0;
}

void Game::OnApplicationPause(bool aPaused)
{
    // Coming back from a pause writes nothing. A pause may also arrive before the save has been
    // loaded, for instance while the pools still fill, and then there is no progress to write.
    if (!aPaused || !SaveBoxLoader::IsLoaded())
        return;
    SaveBoxLoader::WriteCached();
    Korvane::A::Verbose("Paused: the progress is saved.", "[Game]", this);
}

void Game::Start()
{
    // Injection comes first, so that injected members are filled before the rest of Start reads
    // them.
    Korvane::KorInject::InjectMono(this);
    Korvane::A::verbosity = verbosity;
    Korvane::A::stripHtmlTags = stripHtmlTags;
    Platform::Application::SetTargetFrameRate(kTargetFrameRate);
    // Recorded, replayed and autoplayed runs end with a fingerprint of the record and the ground.
    const Platform::AppConfig& run = Platform::Application::Config();
    // The report captures nothing of Game, since it runs at the end of the run; it asks for the
    // world at that moment and prints no fingerprint if there is none.
    if (!run.record.empty() || !run.replay.empty() || run.autoplay)
        Platform::Application::AddRunEndReport(
            []
            {
                if (const Platform::World* world = Platform::World::CurrentOrNull())
                    FinalStateHash::Print(*world, Platform::Prefs::Current());
            });
    // Version 1.2 with build value 34 gives "v1.2 b34"; without a build asset the label ends in
    // "b?".
    FpsMonitor::SetVersion(std::string("v") + Platform::Application::Version() + " b" +
                           (buildVersion != nullptr ? buildVersion->value : std::string("?")));
    if (RemoteConfig* config = RemoteConfig::CurrentOrNull())
        _configUpdateHandle = config->EventConfigUpdate.Add([this] { UpdateConfigHandler(); });
    else
        Korvane::A::Verbose("No RemoteConfig in the scenes: the interstitial pacing keeps its settings.",
                            "[Game]", this);
    if (_uiRoot != nullptr)
        TransformExtension::ActivateAll(_uiRoot->GetTransform());
    InitializeUI();
    InitializeSystems();

    auto* menu = Korvane::KorEngine::Get<Menu>();
    // Covers the view at once, without a fade, until OnFirstLevelLoaded hides the transition.
    if (auto* transition = menu->GetController<TransitionController>())
        transition->ShowImmediately();
    // The stick starts off and hidden, so touches cannot steer while the pools and the first level
    // load.
    if (auto* touchStick = menu->GetController<TouchStickController>())
        touchStick->SetEnable(false)->SetVisible(false);

    _poolLoader = std::make_shared<Korvane::KorPoolLoaderSystem>();
    _poolLoader->countPerStep = PoolsPerStep;
    // The completion callback is set before StartLoading, so it cannot be missed however soon the
    // loading ends.
    _poolLoader->AddPresets({SoundsPool, EffectsPool, GrassPool})
        ->OnComplete([this](Korvane::KorPoolLoaderSystem&) { OnPoolsLoaded(); })
        ->StartLoading();
}

// Creates the screens that GetController finds later. One that is not created here, such as the
// cursor without its option, is not there to be found, so callers test the result.
void Game::InitializeUI()
{
    auto* menu = Korvane::KorEngine::Add<Menu>(1);
    menu->Create<TransitionController>();
    menu->Create<FlyingCoinsController>();
    menu->Create<LobbyController>();
    menu->Create<InGameController>();
    menu->Create<DebriefingController>();
    menu->Create<GameOverController>();
    menu->Create<TouchStickController>();
    menu->Create<PopupNotifyController>();
    menu->Create<LeadboardController>();
    menu->Create<FlyingLabelsController>();
    menu->Create<HealthBarController>();
    menu->Create<SettingsController>()->SetAudioMixer(audioMixer);
    menu->Create<RateUsController>();
    // The pointer is available but not part of the game; --cursor shows it.
    if (Platform::Application::Config().cursor)
        menu->Create<CursorController>();
}

void Game::InitializeSystems()
{
    Korvane::KorEngine::Add<Gameplay>(2);
}

// Sources for the first level, strongest first: a level number from the command line, a scene name
// from it, the saved index, a random level.
void Game::OnPoolsLoaded()
{
    _poolLoader.reset();
    Korvane::A::Verbose(Korvane::A::Format("Pools are filled: {0} pools.", Korvane::KorPool::PoolCount()),
                        "[Game]", this);
    if (_levelManager == nullptr)
    {
        Korvane::A::Error("No LevelManager next to Game: no level can be loaded.", "[Game]", this);
        return;
    }
    // Both outcomes are hooked up before any load starts, so neither a success nor a failure goes
    // unheard.
    _levelManager->OnLoaded([this] { OnFirstLevelLoaded(); });
    _levelManager->EventFailLoading.Add([this](const std::string& aScene, const std::string& aProblem)
                                        { OnLevelFailed(aScene, aProblem); });
    const SaveBox& saveBox = SaveBoxLoader::Load();
    const Platform::AppConfig& config = Platform::Application::Config();
    const std::string& forcedLevel = config.level;
    // Level numbers count from 1, and 0 or less means none was given. With 10 levels, 10 loads
    // index 9, while 11 ends the run with exit code 2.
    if (config.levelNumber > 0 && config.levelNumber > _levelManager->TotalLevels())
    {
        Korvane::A::Error(Korvane::A::Format("--level {0}: the level list has {1} levels; use 1 to {1}.",
                                             config.levelNumber, _levelManager->TotalLevels()),
                          "[Game]", this);
        Platform::Application::Quit(2);
        return;
    }
    // The screens name a requested level by its place in the list; a scene outside the list keeps
    // the saved number.
    int requestedIndex = config.levelNumber - 1;
    // Only runs when no number was given, as requestedIndex is then negative. The loop does not
    // stop at a match: a scene listed at indices 2 and 5 yields 5. A name that is not in the list
    // leaves the index negative.
    if (const LevelsPreset* preset = _levelManager->levelsPreset; requestedIndex < 0 && preset != nullptr)
        for (std::size_t i = 0; i < preset->levels.size() && !forcedLevel.empty(); ++i)
            if (preset->levels[i].sceneName == forcedLevel)
                requestedIndex = static_cast<int>(i);
    if (requestedIndex >= 0)
        _levelManager->SetRequestedLevel(requestedIndex, saveBox.displayLevelIndex);
    // With 10 levels, a saved index from 0 to 8 loads that level, and from 9 on a random one is
    // drawn.
    if (config.levelNumber > 0)
        _levelManager->LoadLevel(config.levelNumber - 1);
    else if (!forcedLevel.empty())
        _levelManager->LoadLevel(forcedLevel);
    else if (saveBox.levelIndex < _levelManager->TotalLevels() - 1)
        _levelManager->LoadLevel(saveBox.levelIndex);
    else
        _levelManager->LoadRandom();
    StatsWrapper::GameStarted();
}

// Handles one config update only: it removes itself first, so later updates leave the interstitial
// pacing as it is.
void Game::UpdateConfigHandler()
{
    if (RemoteConfig* config = RemoteConfig::CurrentOrNull())
        config->EventConfigUpdate.Remove(_configUpdateHandle);
    _configUpdateHandle = 0;
    // Starts from delay on and 20 seconds. The config value holds two numbers split by a slash:
    // 0/45 switches the delay off, though the 45 is still passed on.
    std::array<int, 2> setup{1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', setup);
    AdWrapper::SetUseDelayBetweenInterstitials(setup[0] > 0);
    AdWrapper::SetDelayBetweenInterstitials(static_cast<float>(setup[1]));
    Korvane::A::Verbose(
        Korvane::A::Format("IsUseDelay: {0}, Delay: {1} sec.", setup[0] > 0 ? "True" : "False", setup[1]),
        "[InterstitialSettings]");
}

void Game::OnFirstLevelLoaded()
{
    auto* menu = Korvane::KorEngine::Get<Menu>();
    if (auto* transition = menu->GetController<TransitionController>())
        transition->Hide();
    // The lobby opens only after the fade-out; until then the gun must not fire either.
    if (auto* lobby = menu->GetController<LobbyController>())
        lobby->HoldFire(true);
    // When the fade-out ends.
    Korvane::KorDelayed::Call(
        LobbyDelay,
        []
        {
            // Looked up anew instead of captured, because the menu may be gone by the time
            // LobbyDelay has passed.
            Menu* current = Korvane::KorEngine::Get<Menu>();
            if (auto* lobby = current != nullptr ? current->GetController<LobbyController>() : nullptr)
                lobby->Show();
        });
}

// Stays registered after the first load, so it also serves levels that fail later in the game.
void Game::OnLevelFailed(const std::string& aScene, const std::string& aProblem)
{
    const std::string headline = "Level " + aScene + " could not be loaded";
    Korvane::A::Error(headline + ": " + aProblem + ".", "[Game]", this);
    if (auto* transition = Korvane::KorEngine::Get<Menu>()->GetController<TransitionController>())
    {
        std::string reason = aProblem;
        // The check keeps reason[0] off an empty string, and the cast to unsigned char is needed
        // because toupper is undefined for negative values. "file not found" becomes "File not
        // found".
        if (!reason.empty())
            reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
        transition->ShowMessage(headline + ".\n\n" + reason + ".");
    }
    const Platform::AppConfig& config = Platform::Application::Config();
    // A headless run has nobody to read the message, so failing the scene it asked for by name
    // ends it with exit code 1.
    if (config.headless && config.level == aScene)
    {
        Platform::Application::Quit(1);
        return;
    }
    // _levelManager cannot be null here: OnPoolsLoaded registers this handler only after checking
    // it.
    const LevelsPreset* preset = _levelManager->levelsPreset;
    // With the first level itself broken there is nothing to fall back to: the message stays up.
    if (preset == nullptr || preset->levels.empty() || preset->levels.front().sceneName == aScene)
        return;
    // The delay leaves the message up long enough to read. If level 0 fails as well, the check
    // above ends the chain instead of retrying forever.
    Korvane::KorDelayed::Call(FailedLevelMessageTime, [this] { _levelManager->LoadLevel(0); });
}

void Game::Update()
{
    Korvane::KorEngine::Execute();
    FpsMonitor::Execute();
}

void Game::FixedUpdate()
{
    Korvane::KorEngine::ExecuteFixed();
}
} // namespace Verdalune
