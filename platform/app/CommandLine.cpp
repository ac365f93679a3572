#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace Platform
{
bool CommandLine::Parse(int aArgc, const char* const* aArgv, AppConfig& aConfig, int& aExitCode,
                        std::ostream& aOut, std::ostream& aErr)
{
    CLI::App app{"Verdalune: paint the dry world wet.", "verdalune"};
    std::uint32_t seed = 0;
    float fixedDt = 0;
    app.add_flag("--headless", aConfig.headless, "Run without a window (null backend, fixed frame time)");
    auto* seedOption =
        app.add_option("--seed", seed, "Seed of the random numbers; the same seed replays a run");
    auto* fixedDtOption = app.add_option("--fixed-dt", fixedDt, "Seconds per frame (headless default 1/60)")
                              ->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--frames", aConfig.frames, "Frames to run before exiting (0: until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--level", aConfig.level, "Level scene to play instead of the saved one");
    app.add_option("--data-dir", aConfig.dataDir,
                   "Folder of the saved game (default: the user's data folder)");
    app.add_option("--assets", aConfig.assetsDir, "Asset folder (default: the repository's assets/)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--log-level", aConfig.logLevel,
                   "Lowest severity written to the log: info, warning or error")
        ->transform(CLI::IsMember({"info", "warning", "error"}, CLI::ignore_case));
    app.add_option("--screenshot", aConfig.screenshot, "Write a PNG of the last frame to this file");
    app.add_flag("--autoplay", aConfig.autoplay, "Let a bot play the levels through the touch stick");

    try
    {
        app.parse(aArgc, aArgv);
    }
    catch (const CLI::ParseError& e)
    {
        aExitCode = app.exit(e, aOut, aErr);
        return false;
    }
    if (seedOption->count() > 0)
        aConfig.seed = seed;
    if (fixedDtOption->count() > 0)
        aConfig.fixedDeltaTime = fixedDt;
    aExitCode = 0;
    return true;
}
} // namespace Platform
