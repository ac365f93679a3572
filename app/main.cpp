// Verdalune: reads the command line, starts the platform, loads the start-up scene "Main" (which
// holds the game's bootstrap) and runs the frame loop until the window closes, the game quits or
// the asked number of frames has run.
#include "platform/app/AppRunner.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/NullBackend.h"
#include "platform/app/SessionRecording.h"
#include "platform/app/StopSignals.h"
#include "platform/assets/AssetValidator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/console/DebugConsole.h"
#include "platform/input/Input.h"
#include "platform/input/ReplayInput.h"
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
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace
{
using namespace Platform;

// The scene that holds the bootstrap; it lives for the whole run and is no level.
constexpr const char* kStartUpScene = "Main";

// --replay: the recording's seed, frame time, level and length replace the command line's.
bool ApplyReplay(AppConfig& aConfig, std::optional<SessionRecording>& aRecording)
{
    if (aConfig.replay.empty())
        return true;
    std::string error;
    aRecording = SessionRecording::Load(aConfig.replay, error);
    if (!aRecording)
    {
        std::cerr << "verdalune: " << error << ".\n";
        return false;
    }
    aConfig.seed = aRecording->seed;
    aConfig.fixedDeltaTime = aRecording->frameTime;
    aConfig.level = aRecording->level;
    aConfig.levelNumber = aRecording->levelNumber;
    if (aConfig.frames <= 0)
        aConfig.frames = aRecording->frames;
    return true;
}

void StartPlatform(AppConfig& aConfig, const std::optional<SessionRecording>& aReplay)
{
    // A recorded run steps fixed frames, so that its replay can step the very same ones.
    if (!aConfig.record.empty() && aConfig.FixedFrameTime() <= 0)
        aConfig.fixedDeltaTime = 1.0f / 60.0f;
    if (!aConfig.seed)
        aConfig.seed = std::random_device{}();
    Application::SetConfig(aConfig);
    EngineLog::SetMinimumSeverity(aConfig.logLevel == "error"     ? LogSeverity::Error
                                  : aConfig.logLevel == "warning" ? LogSeverity::Warning
                                  : aConfig.logLevel == "debug"   ? LogSeverity::Debug
                                                                  : LogSeverity::Info);
    const std::uint32_t seed = *aConfig.seed;
    Random::Seed(seed);
    EngineLog::Info("[App] Random seed " + std::to_string(seed) + " (repeat this run with --seed " +
                    std::to_string(seed) + ").");
    if (!aConfig.assetsDir.empty())
        Assets::SetRoot(aConfig.assetsDir);
    // The save record lives here; a store that can't be opened keeps the run in memory (it warns).
    // A replay starts from the record its recording started from, in memory: the player's own
    // save is not touched.
    if (aReplay)
        for (const auto& [key, value] : aReplay->startRecord)
            std::visit(
                [&, &name = key](const auto& aValue)
                {
                    using T = std::decay_t<decltype(aValue)>;
                    if constexpr (std::is_same_v<T, int>)
                        Prefs::Current().SetInt(name, aValue);
                    else if constexpr (std::is_same_v<T, float>)
                        Prefs::Current().SetFloat(name, aValue);
                    else
                        Prefs::Current().SetString(name, aValue);
                },
                value);
    else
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
int RunGame(const AppConfig& aConfig, const std::optional<SessionRecording>& aReplay)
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

    // Recording starts before the first frame; the window's first size is its first event.
    SessionRecording recording;
    if (!aConfig.record.empty())
    {
        recording.seed = *aConfig.seed;
        recording.frameTime = aConfig.FixedFrameTime();
        recording.level = aConfig.level;
        recording.levelNumber = aConfig.levelNumber;
        recording.startRecord = Prefs::Current().Values();
        Input::StartRecording(recording.events);
    }
    std::unique_ptr<ReplayInput> replay;
    if (aReplay)
    {
        replay = std::make_unique<ReplayInput>(aReplay->events);
        replay->Attach();
    }

    AppRunner runner(world, *backend, aConfig);
    const auto started = std::chrono::steady_clock::now();
    int exitCode = runner.Run();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The closing reports may still fail the run (a campaign cut short by --frames).
    Application::RunEnded();
    if (Application::IsQuitRequested() && exitCode == 0)
        exitCode = Application::ExitCode();
    if (!aConfig.record.empty())
    {
        Input::StopRecording();
        recording.frames = runner.FramesRun();
        std::string error;
        if (recording.Save(aConfig.record, error))
            EngineLog::Info("[App] Recorded " + std::to_string(recording.events.size()) +
                            " input events over " + std::to_string(recording.frames) + " frames to " +
                            aConfig.record + ".");
        else
        {
            EngineLog::Error("[App] " + error + ".");
            exitCode = exitCode != 0 ? exitCode : 1;
        }
    }
    if (replay != nullptr && !replay->IsFinished())
        EngineLog::Warning("[App] The replay ended after " + std::to_string(runner.FramesRun()) +
                           " frames with recorded input still to come.");
    replay.reset();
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
    std::optional<SessionRecording> replay;
    if (!ApplyReplay(config, replay))
        return 2;
    StartPlatform(config, replay);
    if (!CheckLevel(config))
    {
        Audio::Close();
        return 2;
    }
    WatchStopSignals(config);
    exitCode = RunGame(config, replay);
    Assets::Clear();
    Audio::Close();
    return exitCode;
}
