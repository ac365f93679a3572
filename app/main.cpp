// Verdalune: reads the command line, starts the platform, loads the start-up scene "Main" (which
// holds the game's bootstrap) and runs the frame loop until the window closes, the game quits or
// the asked number of frames has run.
#include "platform/app/AppRunner.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/NullBackend.h"
#include "platform/app/StopSignals.h"
#include "platform/assets/AssetValidator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/console/DebugConsole.h"
#include "platform/input/Input.h"
#include "platform/log/EngineLog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/TypeInfo.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace Platform;

// The scene that holds the bootstrap; it lives for the whole run and is no level.
constexpr const char* kStartUpScene = "Main";

void StartPlatform(const AppConfig& aConfig)
{
    Application::SetConfig(aConfig);
    EngineLog::SetMinimumSeverity(aConfig.logLevel == "error"     ? LogSeverity::Error
                                  : aConfig.logLevel == "warning" ? LogSeverity::Warning
                                  : aConfig.logLevel == "debug"   ? LogSeverity::Debug
                                                                  : LogSeverity::Info);
    const std::uint32_t seed = aConfig.seed ? *aConfig.seed : std::random_device{}();
    Random::Seed(seed);
    EngineLog::Info("[App] Random seed " + std::to_string(seed) + " (repeat this run with --seed " +
                    std::to_string(seed) + ").");
    if (!aConfig.assetsDir.empty())
        Assets::SetRoot(aConfig.assetsDir);
    // The save record lives here; a store that can't be opened keeps the run in memory (it warns).
    Prefs::Current().Open(aConfig.dataDir.empty() ? Prefs::DefaultPath()
                                                  : Prefs::PathInDataDir(aConfig.dataDir));
    // Headless runs stay silent; otherwise the real device, or the null one with a warning.
    if (aConfig.headless)
        Audio::OpenNull();
    else
        Audio::Open();
    // Input starts its frame before the backend polls events; audio follows the frame's sources.
    FrameHooks::Add(FrameStage::FrameStart, [] { Input::BeginFrame(Time::UnscaledDeltaTime()); });
    FrameHooks::Add(FrameStage::Advance, [] { Audio::Update(Time::UnscaledDeltaTime()); });
}

// --level may not name the start-up scene: loaded as a level it would start the game again inside
// itself. Needs the asset root, hence after StartPlatform.
bool CheckLevel(const AppConfig& aConfig)
{
    if (aConfig.level != kStartUpScene)
        return true;
    std::string levels;
    for (const std::string& name : SceneManager::SceneNames())
        if (name != kStartUpScene)
            levels += (levels.empty() ? "" : ", ") + name;
    std::cerr << "verdalune: --level " << kStartUpScene
              << " is the start-up scene, not a level. Levels: " << (levels.empty() ? "none" : levels)
              << ".\n";
    return false;
}

// Headless runs end on Ctrl-C or SIGTERM after the running frame, with a summary instead of a
// silent exit code 130.
void WatchStopSignals(const AppConfig& aConfig)
{
    if (!aConfig.headless)
        return;
    StopSignals::Install();
    if (aConfig.frames <= 0)
        EngineLog::Info("[App] Headless with no --frames: this runs until Ctrl-C. Add --frames N to stop "
                        "after N frames.");
}

std::string Seconds(double aSeconds)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f s", aSeconds);
    return text;
}

std::unique_ptr<AppBackend> MakeBackend(const AppConfig& aConfig)
{
    // A headless run that wants a picture renders the real pipeline offscreen, without a window.
    if (aConfig.headless && aConfig.screenshot.empty())
        return std::make_unique<NullBackend>();
    auto backend = AppBackend::Create(aConfig.headless ? "offscreen" : "window", aConfig);
    if (backend == nullptr)
        EngineLog::Error(
            "[App] No window could be opened (the reason is logged above). Run with --headless.");
    return backend;
}
// The world, its physics and the window live in here, so that they are gone before the asset
// cache is emptied: cached textures and meshes then find no renderer left to hand GPU objects to.
int RunGame(const AppConfig& aConfig)
{
    World world;
    PhysicsWorld physics(world); // steps itself from the frame loop's fixed steps
    if (SceneManager::LoadScene("Main", world) == nullptr)
    {
        EngineLog::Error("[App] The start-up scene `Main` could not be loaded; nothing to run.");
        return 1;
    }
    // Without the bootstrap the frame loop would run an empty world and quit as if all went well.
    if (const TypeInfo* game = TypeRegistry::Find("Game");
        game == nullptr || world.FindComponent(*game) == nullptr)
    {
        EngineLog::Error(
            "[App] " + (Assets::Root() / "Scenes" / "Main.json").string() +
            ": objects: no object of the start-up scene has a `Game` component; nothing would run.");
        return 1;
    }
    // A window has the console ready behind the backquote key; headless runs only when asked.
    if (!aConfig.headless || aConfig.console)
        DebugConsole::Install(aConfig.console);
    std::unique_ptr<AppBackend> backend = MakeBackend(aConfig);
    if (backend == nullptr)
        return 1;

    AppRunner runner(world, *backend, aConfig);
    const auto started = std::chrono::steady_clock::now();
    const int exitCode = runner.Run();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (const int signal = StopSignals::Received(); signal != 0)
    {
        EngineLog::Info("[App] Stopped by " + std::string(StopSignals::Name(signal)) + " after " +
                        std::to_string(runner.FramesRun()) + " frames, " + Seconds(Time::TimeSinceStart()) +
                        " of game time, " + Seconds(wallSeconds) + " of wall time.");
        return 0;
    }
    EngineLog::Info("[App] Ran " + std::to_string(runner.FramesRun()) + " frames.");
    return exitCode;
}
// --validate: reads every asset the way the game would and lists what is wrong; no game runs.
int ValidateAssets(const std::string& aDir)
{
    EngineLog::SetConsoleEnabled(false);
    const std::filesystem::path root = aDir.empty() ? Assets::Root() : std::filesystem::path(aDir);
    const std::vector<std::string> problems = AssetValidator::Check(root);
    for (const std::string& problem : problems)
        std::cerr << problem << "\n";
    std::cout << "verdalune: " << root.string() << ": "
              << (problems.empty() ? "every asset reads cleanly"
                                   : std::to_string(problems.size()) + " problem(s)")
              << ".\n";
    return problems.empty() ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    AppConfig config;
    int exitCode = 0;
    if (!CommandLine::Parse(argc, argv, config, exitCode, std::cout, std::cerr))
        return exitCode;
    if (config.validateDir)
    {
        if (!config.assetsDir.empty())
            Assets::SetRoot(config.assetsDir);
        exitCode = ValidateAssets(*config.validateDir);
        Assets::Clear();
        return exitCode;
    }
    StartPlatform(config);
    if (!CheckLevel(config))
    {
        Audio::Close();
        return 2;
    }
    WatchStopSignals(config);
    exitCode = RunGame(config);
    Assets::Clear();
    Audio::Close();
    return exitCode;
}
