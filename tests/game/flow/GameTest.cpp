/*
 * Starts the real game bootstrap in a small in-memory world and checks what it sets up, in what
 * order, and how it recovers when a level or pool can't be loaded. The fixture writes tiny pools
 * and levels, Launch builds the start-up objects, and the tests then step frames and look at the
 * engine, the menu, the loader and the log. Activating the object registers the services, the
 * first frame builds the menu, later frames fill the pools, and the level load follows. Much of
 * the state is static (engine, pools, save box, application config, routines), so tests that
 * launch more than once reset it between passes. Pointers to the game's parts are good after
 * Launch, and the menu's controllers after one more frame.
 */
#include "FlowFixture.h"
#include "FlowTestTypes.h"

#include <algorithm>

#include "framework/inject/KorInject.h"
#include "framework/pools/KorPoolContainer.h"
#include "framework/pools/KorPoolLoaderSystem.h"
#include "game/flow/Game.h"
#include "game/flow/Gameplay.h"
#include "game/flow/levels/LevelLoader.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/levels/LevelsPreset.h"
#include "game/services/AdWrapper.h"
#include "game/services/RemoteConfig.h"
#include "game/services/StatsWrapper.h"
#include "game/ui/cursor/CursorController.h"
#include "game/ui/debriefing/DebriefingController.h"
#include "game/ui/flyingcoins/FlyingCoinsController.h"
#include "game/ui/flyinglabels/FlyingLabelsController.h"
#include "game/ui/gameover/GameOverController.h"
#include "game/ui/healthbar/HealthBarController.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/kit/PreloaderView.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/leadboard/LeadboardController.h"
#include "game/ui/lobby/LobbyController.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/popup/PopupNotifyController.h"
#include "game/ui/rateus/RateUsController.h"
#include "game/ui/settings/SettingsController.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/ui/touchstick/TouchStickView.h"
#include "game/ui/transition/TransitionController.h"
#include "game/ui/transition/TransitionView.h"
#include "game/world/cameras/KorCameraShake.h"
#include "game/world/cameras/VirtualCameraService.h"
#include "game/world/character/CharacterAnimationSystem.h"
#include "game/world/character/UserInputSystem.h"
#include "platform/analytics/DesignEventsSdk.h"
#include "platform/app/AppPause.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"

using Korvane::KorEngine;
using Korvane::KorPool;
using Verdalune::Game;
using Verdalune::LevelManager;
using Verdalune::Menu;

namespace
{
// The start-up objects as the scene holds them: the UI root, then the bootstrap object with the
// level manager, its loader and the resize handler. Levels L0 (drawn at random), L1 and L2.
class GameTest : public FlowTest::FlowFixture
{
protected:
    // Prepares the content before anything is launched: the shipped UI, fonts and game assets are
    // linked in, while pools, levels and the level list are small generated ones, so the expected
    // counts can be worked out by hand.
    GameTest()
    {
        // Input is static and may carry state over from the test before; the tall screen size
        // gives the UI a fixed portrait layout to work with.
        Platform::Input::Reset();
        Platform::Input::SetScreenSize(828, 1792);
        LinkShipped("UI");
        LinkShipped("Fonts");
        LinkShipped("Verdalune");
        Write("Pools/sounds_pool", FlowTest::PoolJson("Sound", 2));
        Write("Pools/effects_pool", FlowTest::PoolJson("Spark", 8));
        Write("Pools/grass_pool", FlowTest::PoolJson("Grass", 5));
        Write("Scenes/L0", FlowTest::LevelJson(3));
        Write("Scenes/L1", FlowTest::LevelJson(2));
        Write("Scenes/L2", FlowTest::LevelJson(1));
        // The flags run parallel to the names. L0 alone is marked for the random draw, so even a
        // random choice has one possible result and the tests can name it.
        Write("Levels/preset", FlowTest::PresetJson({"L0", "L1", "L2"}, {true, false, false}));
        // Kept because several tests replace the application config, which is static and would
        // otherwise leak into the next test.
        _savedConfig = Platform::Application::Config();
    }

    // Runs after a failed ASSERT too, so a test that returns early still hands back the config and
    // a clean input state.
    ~GameTest() override
    {
        Platform::Application::SetConfig(_savedConfig);
        Platform::Input::Reset();
    }

    // Builds the start-up objects and activates the game. It runs no frame, so the caller can
    // still change the game, as the mixer test does, before its first frame.
    Game& Launch()
    {
        Platform::SceneObject* ui = world.CreateObject("UI Root");
        ui->AddComponent<Platform::UiRoot>();
        ui->AddComponent<Platform::UiCamera>();
        Platform::SceneObject* object = world.CreateObject("Game");
        // Inactive while it is put together: the level list, the loader and the camera child are
        // all in place when SetActive(true) wakes the components. With the object active from the
        // start, a component could wake before the ones it looks for exist.
        object->SetActive(false);
        levelManager = object->AddComponent<LevelManager>();
        levelManager->levelsPreset = Platform::Assets::Load<Verdalune::LevelsPreset>("Levels/preset");
        object->AddComponent<Verdalune::LevelLoader>();
        object->AddComponent<Verdalune::ResizeScreenHandler>();
        world.CreateObject("Cameras", object)->AddComponent<Verdalune::VirtualCameraService>();
        game = object->AddComponent<Game>();
        object->SetActive(true);
        return *game;
    }

    // Both conditions count: a loaded level with the loader still busy is not yet settled. Returns
    // false if that state isn't reached, so callers assert on it.
    bool WaitForLevel()
    {
        return RunUntil([this]
                        { return levelManager->IsLevelLoaded() && !levelManager->Loader()->IsBusy(); });
    }

    // Needs a frame to have run since the launch, because the menu is built in that frame and the
    // result of Get is used without a null check.
    Verdalune::TransitionController* Transition() const
    {
        return KorEngine::Get<Menu>()->GetController<Verdalune::TransitionController>();
    }

    // Both are null until Launch sets them. The components belong to their scene object, so these
    // pointers must not be used once that object is destroyed.
    Game* game = nullptr;
    LevelManager* levelManager = nullptr;

private:
    Platform::AppConfig _savedConfig;
};

namespace
{
// A controller's place (1 to 13) in the order Game creates the screens in; 0 for any other.
int ControllerPlace(Verdalune::IController* aController)
{
    using namespace Verdalune;
    // Tells the concrete type by dynamic_cast, so a controller is recognised through its interface
    // pointer. The numbers are the expected creation order; adding or moving a screen in Game
    // means changing them here and in the list the first-frame test compares with.
    if (dynamic_cast<TransitionController*>(aController) != nullptr)
        return 1;
    if (dynamic_cast<FlyingCoinsController*>(aController) != nullptr)
        return 2;
    if (dynamic_cast<LobbyController*>(aController) != nullptr)
        return 3;
    if (dynamic_cast<InGameController*>(aController) != nullptr)
        return 4;
    if (dynamic_cast<DebriefingController*>(aController) != nullptr)
        return 5;
    if (dynamic_cast<GameOverController*>(aController) != nullptr)
        return 6;
    if (dynamic_cast<TouchStickController*>(aController) != nullptr)
        return 7;
    if (dynamic_cast<PopupNotifyController*>(aController) != nullptr)
        return 8;
    if (dynamic_cast<LeadboardController*>(aController) != nullptr)
        return 9;
    if (dynamic_cast<FlyingLabelsController*>(aController) != nullptr)
        return 10;
    if (dynamic_cast<HealthBarController*>(aController) != nullptr)
        return 11;
    if (dynamic_cast<SettingsController*>(aController) != nullptr)
        return 12;
    if (dynamic_cast<RateUsController*>(aController) != nullptr)
        return 13;
    // Reached by a null pointer as well as by a type not listed above, such as the cursor
    // controller. A 0 in the list of places makes the comparison fail, so an unexpected screen
    // can't slip by.
    return 0;
}
} // namespace

// No frame is run here: the services have to be registered by the time Launch has activated the
// object. The checks compare addresses, so a second instance of the right type would fail too.
TEST_F(GameTest, ConfigureRegistersTheStartUpServices)
{
    Game& launched = Launch();
    Korvane::IServiceLocator* locator =
        dynamic_cast<Korvane::IServiceLocator*>(Korvane::KorInject::Injector());
    // Stops the test here, as the cast gives null when the injector is not a service locator and
    // the lines below would use it.
    ASSERT_NE(locator, nullptr);
    EXPECT_EQ(locator->Resolve<Game>(), &launched);
    EXPECT_EQ(locator->Resolve<LevelManager>(), levelManager);
    EXPECT_EQ(locator->Resolve<Platform::UiRoot>(), world.Find("UI Root")->GetComponent<Platform::UiRoot>());
    EXPECT_EQ(locator->Resolve<Platform::UiCamera>(),
              world.Find("UI Root")->GetComponent<Platform::UiCamera>());
    EXPECT_EQ(locator->Resolve<Verdalune::ResizeScreenHandler>(),
              launched.Object().GetComponent<Verdalune::ResizeScreenHandler>());
    EXPECT_EQ(locator->Resolve<Verdalune::ICameraService>(),
              world.Find("Cameras")->GetComponent<Verdalune::VirtualCameraService>())
        << "the first camera service below the game";
    // The shake sits on the main camera; without one the service is registered as null.
    Verdalune::KorCameraShake* shake = launched.mainCamera != nullptr
                                           ? launched.mainCamera->GetComponent<Verdalune::KorCameraShake>()
                                           : nullptr;
    EXPECT_EQ(locator->Resolve<Verdalune::KorCameraShake>(), shake);
}

TEST_F(GameTest, FirstFrameBuildsTheScenariosCoversTheScreenAndFillsThePools)
{
    // Twenty one-object pools in the grass preset, with one pool each for sounds and effects, make
    // 22. That is more than two frames' worth at ten a frame, so the filling can be watched across
    // three frames.
    std::string items;
    for (int i = 0; i < 20; ++i)
        items += std::string(i > 0 ? ", " : "") + R"({"template": "#G)" + std::to_string(i) +
                 R"(", "initialSize": 1})";
    std::string objects;
    for (int i = 0; i < 20; ++i)
        objects += std::string(i > 0 ? ", " : "") + R"({"name": "G)" + std::to_string(i) +
                   R"(", "components": [{"type": "KorPoolable"}]})";
    Write("Pools/grass_pool", R"({"asset": {"type": "KorPoolPreset", "fields": {"items": [)" + items +
                                  R"(]}}, "objects": [)" + objects + "]}");
    Game& launched = Launch();
    // Set to something other than the expected value first, so the check for Verbose below proves
    // that the launch changed it.
    Korvane::A::verbosity = Korvane::Verbosity::Errors;
    Frames(1);

    EXPECT_EQ(launched.GetLevelManager(), levelManager);
    EXPECT_NE(launched.GetUiRoot(), nullptr);
    EXPECT_EQ(Korvane::A::verbosity, Korvane::Verbosity::Verbose);
    EXPECT_EQ(Platform::Application::TargetFrameRate(), 60);

    auto* menu = KorEngine::Get<Menu>();
    ASSERT_NE(menu, nullptr);
    // The controllers that exist are created in their places of the full order of thirteen.
    std::vector<int> places;
    // Comparing the whole list of places catches a missing, repeated, extra or misplaced
    // controller in one go.
    for (Verdalune::IController* controller : menu->Controllers())
        places.push_back(ControllerPlace(controller));
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_FALSE(menu->ContainsController<Verdalune::CursorController>())
        << "the pointer is not created at start";
    auto* gameplay = KorEngine::Get<Verdalune::Gameplay>();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_NE(gameplay->Get<Verdalune::UserInputSystem>(), nullptr);
    EXPECT_NE(gameplay->Get<Verdalune::CharacterAnimationSystem>(), nullptr);

    Verdalune::TransitionView* curtain = Transition()->View();
    ASSERT_NE(curtain, nullptr);
    EXPECT_TRUE(curtain->Active());
    EXPECT_FLOAT_EQ(curtain->Alpha(), 1.0f);
    Verdalune::TouchStickView* stick = menu->GetController<Verdalune::TouchStickController>()->View();
    ASSERT_NE(stick, nullptr);
    EXPECT_FALSE(stick->IsEnabled());
    EXPECT_FALSE(stick->IsVisible());

    // Ten pools per frame: the first frame's pass built the first ten of 22.
    ASSERT_NE(launched.PoolLoader(), nullptr);
    // Three presets are queued, one for each pool asset; the number of pools they hold is counted
    // separately below.
    EXPECT_EQ(launched.PoolLoader()->pools.size(), 3u);
    EXPECT_EQ(KorEngine::Get<Korvane::KorPoolLoaderSystem>(), launched.PoolLoader());
    EXPECT_EQ(KorPool::PoolCount(), 10u);
    Frames(1);
    EXPECT_EQ(KorPool::PoolCount(), 20u);
    // With 20 of 22 pools built the loader must still be idle: a level started now could ask for a
    // pool that doesn't exist yet.
    EXPECT_FALSE(levelManager->Loader()->IsBusy());
    Frames(1);
    EXPECT_EQ(KorPool::PoolCount(), 22u);
    // The order of the names shows that the presets are worked through as sounds, effects, grass,
    // and that the items of a preset keep their order.
    EXPECT_EQ(KorPool::GetPoolNames().front(), "Sound");
    EXPECT_EQ(KorPool::GetPoolNames()[1], "Spark");
    EXPECT_EQ(KorPool::GetPoolNames().back(), "G19");
    // The loader system is gone from both the game and the engine once its work is done, so code
    // that runs later must expect null here.
    EXPECT_EQ(launched.PoolLoader(), nullptr);
    EXPECT_EQ(KorEngine::Get<Korvane::KorPoolLoaderSystem>(), nullptr);
    EXPECT_EQ(Logged("Pools are filled: 22 pools."), 1);
    EXPECT_TRUE(levelManager->Loader()->IsBusy()) << "the level load starts when the pools are full";
}

TEST_F(GameTest, TheSavedSoundChoiceIsAppliedToTheMixerAtLaunch)
{
    // A saved 0 must give -80 dB, which is silence in practice, and a saved 1 must give 0 dB, the
    // unchanged level.
    for (const auto& [saved, volume] : {std::pair{0, -80.0f}, std::pair{1, 0.0f}})
    {
        // The second pass would otherwise meet the first one's systems and its cached save box,
        // and never read the newly set preference.
        KorEngine::ResetForTests();
        Verdalune::SaveBoxLoader::Reset();
        Platform::Prefs::Current().SetInt("enableSounds", saved);
        Platform::AudioMixer mixer;
        Game& launched = Launch();
        // Assigned between the launch and the first frame, which is when the saved choice is
        // applied.
        launched.audioMixer = &mixer;
        Frames(1);
        EXPECT_FLOAT_EQ(mixer.VolumeDb(), volume) << "enableSounds " << saved;
        // The game points at this pass's mixer, a local that ends with the loop body, so the game
        // has to go first. The UI root goes too, or the next Launch would add a second one of the
        // same name.
        world.Destroy(launched.Object());
        world.Destroy(*world.Find("UI Root"));
        Frames(1);
    }
}

TEST_F(GameTest, TheCursorFlagCreatesThePointer)
{
    // The config is copied, changed and set before the launch, so the flag is there when the
    // screens are created. The fixture's destructor puts the old config back.
    Platform::AppConfig config = Platform::Application::Config();
    config.cursor = true;
    Platform::Application::SetConfig(config);
    Launch();
    Frames(1);
    auto* cursor = KorEngine::Get<Menu>()->GetController<Verdalune::CursorController>();
    ASSERT_NE(cursor, nullptr);
    EXPECT_NE(cursor->View(), nullptr);
}

TEST_F(GameTest, FreshInstallLoadsTheFirstLevelThenLiftsTheCurtain)
{
    Launch();
    ASSERT_TRUE(WaitForLevel()) << Joined();
    EXPECT_EQ(levelManager->Loader()->CurrentScene(), "L0");
    // The level written with 3 holds three pool users, and one more entity is registered with
    // them, hence 4 here and 3 nodes on the next line.
    EXPECT_EQ(KorEngine::EntityCount(), 4u);
    EXPECT_EQ(KorEngine::GetNodes<FlowTest::PoolUserNode>()->Count(), 3);
    EXPECT_EQ(Logged("Level `L0` is in: 4 entities under `Stage` registered."), 1) << Joined();
    EXPECT_TRUE(Verdalune::SaveBoxLoader::IsLoaded());

    Verdalune::TransitionView* curtain = Transition()->View();
    EXPECT_TRUE(curtain->Active()) << "fading out";
    Frames(20);
    EXPECT_FALSE(curtain->Active());
}

// A phone game sent to the background may be killed there without another word: the progress
// held in memory is in the save file as soon as the pause is heard.
TEST_F(GameTest, APauseSavesTheProgressHeldInMemory)
{
    // A real file, so that what was written can be read back through a second connection.
    const std::string path = (assets.Path() / "prefs.sqlite3").string();
    ASSERT_TRUE(Platform::Prefs::Current().Open(path));
    Launch();
    ASSERT_TRUE(WaitForLevel()) << Joined();
    Verdalune::SaveBoxLoader::Load().coins = 777; // earned, not yet written

    Platform::AppPause::Set(Platform::AppPause::Reason::Background, true);
    // A separate Prefs object opened on the same path sees what has reached the file, not the
    // value still held in memory by the current one.
    Platform::Prefs saved;
    ASSERT_TRUE(saved.Open(path));
    EXPECT_EQ(saved.GetInt("coins"), 777);
    EXPECT_EQ(Logged("Paused: the progress is saved."), 1) << Joined();
    // The pause state is static, so it is also cleared here for the tests that follow.
    Platform::AppPause::Set(Platform::AppPause::Reason::Background, false);
    EXPECT_EQ(Logged("Paused: the progress is saved."), 1) << "resuming saves nothing";
}

TEST_F(GameTest, TheSavedIndexChoosesTheLevelUntilTheLastOne)
{
    struct Case
    {
        int savedIndex;
        const char* expected;
    };
    // With three levels, 0 and 1 pick L0 and L1 directly. Index 2 is the last one and 7 is past
    // the end; both go to the random draw, where L0 is the sole candidate, so L2 is not expected.
    for (const Case& c : {Case{0, "L0"}, Case{1, "L1"}, Case{2, "L0"}, Case{7, "L0"}})
    {
        SCOPED_TRACE(c.savedIndex);
        // Each case acts as a new start: engine, pools and cached save box are cleared before the
        // index is stored, so the game reads this case's value.
        KorEngine::ResetForTests();
        KorPool::Clear();
        Verdalune::SaveBoxLoader::Reset();
        Platform::Prefs::Current().SetInt("levelIndex", c.savedIndex);
        // A world of its own for each case, without a UI root, so the level choice is tested with
        // no screens to lean on.
        Platform::World fresh;
        fresh.CreateScene("Main");
        Platform::FrameLoop freshLoop(fresh, backend);
        Platform::SceneObject* object = fresh.CreateObject("Game");
        object->SetActive(false);
        auto* manager = object->AddComponent<LevelManager>();
        manager->levelsPreset = Platform::Assets::Load<Verdalune::LevelsPreset>("Levels/preset");
        object->AddComponent<Verdalune::LevelLoader>();
        object->AddComponent<Game>();
        object->SetActive(true);
        bool loaded = false;
        for (int i = 0; i < 300 && !loaded; ++i)
        {
            freshLoop.RunFrame(1.0f / 60.0f);
            loaded = manager->IsLevelLoaded();
        }
        ASSERT_TRUE(loaded) << Joined();
        EXPECT_EQ(manager->Loader()->CurrentScene(), c.expected);
        // Routines are static and could outlive the local world, so they are stopped before it is
        // destroyed at the end of this pass.
        Platform::Routines::StopAll();
    }
}

TEST_F(GameTest, TheLevelFromTheCommandLineWins)
{
    // No index is saved here, and a fresh start would load L0, so arriving at L2 shows that the
    // config's level took precedence.
    Platform::AppConfig config = Platform::Application::Config();
    config.level = "L2";
    Platform::Application::SetConfig(config);
    Launch();
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(levelManager->Loader()->CurrentScene(), "L2");
}

TEST_F(GameTest, MissingPoolPresetsAreReportedAndTheLevelStillLoads)
{
    // Two different failures: the sounds preset doesn't exist, and the grass preset names a
    // template that none of its objects provides. The effects pool is left intact and must be the
    // one pool that exists in the end.
    std::filesystem::remove(root / "Pools" / "sounds_pool.json");
    Write("Pools/grass_pool",
          R"({"asset": {"type": "KorPoolPreset", "fields": {"items": [{"template": "#Nope"}]}}})");
    Launch();
    ASSERT_TRUE(WaitForLevel()) << Joined();
    EXPECT_EQ(Logged("Can't load `Pools/sounds_pool` pool asset!"), 1) << Joined();
    EXPECT_EQ(Logged("Can't load `Pools/grass_pool` pool asset!"), 1);
    EXPECT_GE(Logged("grass_pool.json:1:"), 1) << "the malformed file is named with its position";
    EXPECT_EQ(KorPool::GetPoolNames(), std::vector<std::string>{"Spark"});
}

// A level that can't be loaded says so on the curtain: a headless run that asked for it ends
// badly, any other run falls back to the first level once the message has been readable.
TEST_F(GameTest, AFailedLevelIsNamedOnTheCurtainThenTheFirstLevelLoads)
{
    struct Case
    {
        const char* name;
        const char* level;
        std::string file; // written as Scenes/<level>; empty: no file
        const char* reason;
    };
    // Three ways to fail: no level file, a wrong value type, and an unknown template. In the
    // second, column 41 is the opening quote of "top", so the position points at the bad value and
    // not at its key or object.
    const std::vector<Case> cases = {
        {"missing", "Nowhere", "", "There is no Scenes/Nowhere.json."},
        {"malformed", "Broken", R"({"objects": [{"name": "Stage", "layer": "top"}]})",
         "Scenes/Broken.json:1:41: objects[0].layer:"},
        {"missing template", "Hollow", R"({"objects": [{"name": "Stage", "template": "Nope/Thing"}]})",
         "\"Nope/Thing\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.file.empty())
            Write(std::string("Scenes/") + c.level, c.file);
        for (const bool headless : {false, true})
        {
            SCOPED_TRACE(headless ? "headless" : "windowed");
            KorEngine::ResetForTests();
            KorPool::Clear();
            // The quit request is static, so one left over from an earlier headless run would make
            // the windowed check fail.
            Platform::Application::CancelQuit();
            Platform::AppConfig config;
            config.headless = headless;
            config.level = c.level;
            Platform::Application::SetConfig(config);
            Platform::World fresh;
            fresh.CreateScene("Main");
            Platform::FrameLoop freshLoop(fresh, backend);
            Platform::SceneObject* ui = fresh.CreateObject("UI Root");
            ui->AddComponent<Platform::UiRoot>();
            ui->AddComponent<Platform::UiCamera>();
            Platform::SceneObject* object = fresh.CreateObject("Game");
            object->SetActive(false);
            auto* manager = object->AddComponent<LevelManager>();
            manager->levelsPreset = Platform::Assets::Load<Verdalune::LevelsPreset>("Levels/preset");
            object->AddComponent<Verdalune::LevelLoader>();
            object->AddComponent<Verdalune::ResizeScreenHandler>();
            object->AddComponent<Game>();
            object->SetActive(true);
            // Transition() below relies on the menu, which doesn't exist before this frame.
            freshLoop.RunFrame(1.0f / 60.0f); // the launch builds the menu
            Verdalune::TransitionView* curtain = Transition()->View();
            ASSERT_NE(curtain->message, nullptr) << "the shipped curtain has a message label";

            int frame = 0;
            // Waits for the message instead of a fixed number of frames, since the pools have to
            // fill before the level is tried. The limit of 300 keeps a failure from hanging the
            // test.
            for (; frame < 300 && curtain->message->text.empty(); ++frame)
                freshLoop.RunFrame(1.0f / 60.0f);
            // A reference to the label's own text, not a copy, so the later check that it is still
            // not empty sees the current message.
            const std::string& text = curtain->message->text;
            // rfind with position 0 can match at the very start alone, so this checks that the
            // message begins with these words.
            EXPECT_EQ(text.rfind(std::string("Level ") + c.level + " could not be loaded.\n", 0), 0u) << text;
            // The label may break the reason over several lines; with the breaks turned into
            // spaces it can be searched as one sentence.
            std::string oneLine = text;
            std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
            EXPECT_NE(oneLine.find(c.reason), std::string::npos) << text;
            EXPECT_TRUE(curtain->Active());
            EXPECT_EQ(curtain->Alpha(), 1.0f);
            EXPECT_TRUE(curtain->message->Object().ActiveInHierarchy());
            EXPECT_FALSE(curtain->preloader->Object().ActiveSelf()) << "no spinner under a failure";
            // At least once, not exactly once, because the same level fails in both the windowed
            // and the headless pass.
            EXPECT_GE(Logged(std::string("Level ") + c.level + " could not be loaded: "), 1) << Joined();

            EXPECT_EQ(Platform::Application::IsQuitRequested(), headless);
            if (headless)
            {
                EXPECT_EQ(Platform::Application::ExitCode(), 1);
            }
            else
            {
                // Still readable for a while, then the first level and a clear curtain.
                for (int i = 0; i < 120; ++i)
                    freshLoop.RunFrame(1.0f / 60.0f);
                EXPECT_FALSE(manager->IsLevelLoaded());
                EXPECT_FALSE(text.empty());
                bool lifted = false;
                for (int i = 0; i < 300 && !lifted; ++i)
                {
                    freshLoop.RunFrame(1.0f / 60.0f);
                    // Both must hold in the same frame: the level can be in while the curtain is
                    // still fading out.
                    lifted = manager->IsLevelLoaded() && !curtain->Active();
                }
                ASSERT_TRUE(lifted) << Joined();
                EXPECT_EQ(manager->Loader()->CurrentScene(), "L0");
                EXPECT_TRUE(curtain->message->text.empty());
                EXPECT_FALSE(curtain->message->Object().ActiveSelf());
                EXPECT_TRUE(curtain->preloader->Object().ActiveSelf())
                    << "the spinner is back for the next load";
            }
            // Stops routines that may still refer to this pass's world before it is destroyed, and
            // withdraws the headless quit request so that it doesn't reach the next pass or test.
            Platform::Routines::StopAll();
            Platform::Application::CancelQuit();
        }
    }
}

TEST_F(GameTest, ABrokenFirstLevelLeavesItsMessageUp)
{
    // Here the level to fall back to is the one that fails, so no other level can take over. After
    // 600 frames, well beyond the wait and fallback allowed in the test above, the message must
    // still be there.
    Write("Scenes/L0", R"({"objects": [{"name": "Stage", "layer": "top"}]})");
    Launch();
    for (int i = 0; i < 600; ++i)
        Frames(1);
    EXPECT_FALSE(levelManager->IsLevelLoaded());
    EXPECT_NE(Transition()->View()->message->text.find("Level L0 could not be loaded."), std::string::npos);
    EXPECT_FALSE(Platform::Application::IsQuitRequested());
}

// The pacing comes from the first remote-configuration update after launch; later ones change
// nothing. The game start is reported once the first level has been asked for.
TEST_F(GameTest, OnlyTheFirstConfigurationUpdateSetsTheInterstitialPacing)
{
    Verdalune::StatsWrapper::Reset(); // a start-up scene run before may have left it ready
    // Created before the launch, so that the game can find it and subscribe to its update event.
    auto* remote = world.CreateObject("Services")->AddComponent<Verdalune::RemoteConfig>();
    Verdalune::RemoteConfig::ConfigItem setup;
    setup.kind = Verdalune::RemoteConfig::Kind::Config;
    setup.name = "InterSetup";
    setup.defaultValue = "1/20";
    remote->configs = {setup};
    Launch();
    ASSERT_TRUE(WaitForLevel());
    // One subscriber after the launch; the count drops to 0 after the first update, which is what
    // keeps later ones from changing the pacing.
    EXPECT_EQ(remote->EventConfigUpdate.Count(), 1u);
    EXPECT_GE(Verdalune::StatsWrapper::PendingCount(), 1u) << "GameStarted waits for the analytics wrapper";
    auto& sdk = Platform::DesignEventsSdk::Instance();
    // The value has two parts: "0/45" turns the use of the delay off and sets the delay to 45. The
    // later "1/5" would turn it on with 5, so a delay still at 45 shows that it was ignored.
    sdk.ReceiveRemoteConfigs(R"({"InterSetup":"0/45"})", "test");
    sdk.Update();
    EXPECT_FALSE(Verdalune::AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_FLOAT_EQ(Verdalune::AdWrapper::DelayBetweenInterstitials(), 45);
    EXPECT_EQ(remote->EventConfigUpdate.Count(), 0u);
    sdk.ReceiveRemoteConfigs(R"({"InterSetup":"1/5"})", "test");
    sdk.Update();
    EXPECT_FLOAT_EQ(Verdalune::AdWrapper::DelayBetweenInterstitials(), 45);
    // These three are static and would carry the received settings and pending events over into
    // other tests.
    sdk.Reset();
    Verdalune::AdWrapper::Reset();
    Verdalune::StatsWrapper::Reset();
}
} // namespace
