/*
 * Turns the command line into an AppConfig, or into a message and an exit code when the program
 * should not run. CLI11 splits the arguments and writes flags and most texts straight into the
 * config, while numbers arrive as text and are read by the helpers here. Parse then checks the
 * options in a fixed order and keeps the first problem found. The config is complete only when
 * Parse returns true; after false it may be partly filled.
 */
#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace Platform
{
namespace
{
// Exit code of a command line that can't be run (CLI11 uses the same for its own errors).
constexpr int kUsageError = 2;

std::string Quoted(const std::string& aText)
{
    return "\"" + aText + "\"";
}

// Reads the whole of aText as an integer in [aMin, aMax]; no sign games, no trailing rubbish.
bool ReadWhole(const std::string& aText, long long aMin, long long aMax, long long& aValue)
{
    // from_chars takes no leading space or plus sign, and ptr == end refuses a tail, so "+5", " 5"
    // and "5x" all fail. A number too large for long long fails through ec. aValue may already
    // hold a number outside the range when this returns false, so callers use it after true.
    const char* end = aText.data() + aText.size();
    const auto [ptr, ec] = std::from_chars(aText.data(), end, aValue);
    return ec == std::errc() && ptr == end && !aText.empty() && aValue >= aMin && aValue <= aMax;
}

bool ReadFinite(const std::string& aText, float aMin, float aMax, float& aValue)
{
    // from_chars also reads "inf" and "nan", which isfinite turns away. The decimal point is a dot
    // whatever the locale, and an exponent such as 1e-3 is accepted.
    const char* end = aText.data() + aText.size();
    const auto [ptr, ec] = std::from_chars(aText.data(), end, aValue);
    return ec == std::errc() && ptr == end && !aText.empty() && std::isfinite(aValue) && aValue >= aMin &&
           aValue <= aMax;
}

std::string LowerExtension(const std::string& aPath)
{
    // "Shot.PNG" gives ".png", and a name without an extension gives an empty string. The lambda
    // takes unsigned char because tolower is undefined for negative char values, which bytes
    // outside ASCII can be.
    std::string extension = std::filesystem::path(aPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    return extension;
}

// The problem with a --screenshot target that is sure to fail, or empty. Checked before the run,
// so that a long run does not end without its picture.
std::string ScreenshotProblem(const std::string& aPath)
{
    if (aPath.empty())
        return "--screenshot needs a file name such as shot.png (it was empty)";
    const std::string extension = LowerExtension(aPath);
    if (extension != ".png" && extension != ".jpg" && extension != ".jpeg")
        return "--screenshot must end in .png, .jpg or .jpeg (got " + Quoted(aPath) + ")";
    // A bare name such as shot.png has an empty parent and means the current folder, so there is
    // nothing to check.
    const std::filesystem::path folder = std::filesystem::path(aPath).parent_path();
    // With an error_code is_directory does not throw: a folder that can't be examined counts as
    // missing and is reported as a problem.
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        return "--screenshot can't write " + Quoted(aPath) + ": the folder " + Quoted(folder.string()) +
               " does not exist";
    return {};
}

// The problem with a file the run writes at its end (aOption names it), sure to fail or empty.
std::string OutputFileProblem(const std::string& aOption, const std::string& aPath, const char* aExample)
{
    if (aPath.empty())
        return aOption + " needs a file name such as " + aExample + " (it was empty)";
    // As for screenshots, an empty parent means the current folder. The file itself may exist or
    // not, and its extension is left open.
    const std::filesystem::path folder = std::filesystem::path(aPath).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        return aOption + " can't write " + Quoted(aPath) + ": the folder " + Quoted(folder.string()) +
               " does not exist";
    return {};
}

// A level is a scene's name or its place in the level list; a path would reach files outside the
// scenes folder.
std::string LevelProblem(const std::string& aLevel)
{
    if (aLevel.empty())
        return "--level needs a level name such as Level01 or a number such as 3 (it was empty)";
    // all_of is true for an empty text, so the check for emptiness has to come first.
    if (std::all_of(aLevel.begin(), aLevel.end(), [](unsigned char aChar) { return std::isdigit(aChar); }))
    {
        // "0" is refused because places count from 1, and so is a number above INT_MAX, because
        // levelNumber is an int. "03" passes and reads as 3.
        long long number = 0;
        if (!ReadWhole(aLevel, 1, INT_MAX, number))
            return "--level takes a number from 1, the level's place in the level list (got " +
                   Quoted(aLevel) + ")";
        return {};
    }
    // Both kinds of slash are refused on every platform, and ".." even without a slash.
    if (aLevel.find_first_of("/\\") != std::string::npos || aLevel.find("..") != std::string::npos)
        return "--level takes a level name such as Level01, not a path (got " + Quoted(aLevel) + ")";
    return {};
}
} // namespace

bool CommandLine::Parse(int aArgc, const char* const* aArgv, AppConfig& aConfig, int& aExitCode,
                        std::ostream& aOut, std::ostream& aErr)
{
    CLI::App app{"Verdalune: paint the dry world wet.", "verdalune"};
    // Numbers are bound as text so that the checks below can name the allowed range and quote what
    // was typed. CLI11 keeps references to these strings and fills them in app.parse, so they must
    // outlive that call.
    std::string seedText, fixedDtText, framesText;
    app.add_flag("--headless", aConfig.headless, "Run without a window (null backend, fixed frame time)");
    // The option pointers are kept for count(), which tells an option that was given, even with an
    // empty value, from one left out.
    auto* seedOption =
        app.add_option("--seed", seedText,
                       "Seed of the random numbers, 0 to 4294967295; the same seed replays a run")
            ->type_name("N");
    auto* fixedDtOption =
        app.add_option("--fixed-dt", fixedDtText, "Seconds per frame, 0.0001 to 1 (headless default 1/60)")
            ->type_name("SECONDS");
    auto* framesOption =
        app.add_option("--frames", framesText, "Frames to run before exiting, 0 or more (0: until closed)")
            ->type_name("N");
    auto* levelOption =
        app.add_option("--level", aConfig.level,
                       "Level to play instead of the saved one: a scene name such as Level03, or its "
                       "place in the level list from 1")
            ->type_name("NAME|N");
    auto* dataDirOption =
        app.add_option(
               "--data-dir", aConfig.dataDir,
               "Folder of the saved game (default: $XDG_DATA_HOME/verdalune or ~/.local/share/verdalune)")
            ->type_name("DIR");
    auto* assetsOption =
        app.add_option("--assets", aConfig.assetsDir, "Asset folder (default: the repository's assets/)")
            ->type_name("DIR");
    // transform also rewrites the value to the listed spelling, so "INFO" is stored as "info" and
    // readers of logLevel can compare exactly. Any other word makes app.parse throw.
    app.add_option("--log-level", aConfig.logLevel,
                   "Lowest severity written to the log: debug, info, warning or error")
        ->transform(CLI::IsMember({"debug", "info", "warning", "error"}, CLI::ignore_case));
    auto* screenshotOption =
        app.add_option("--screenshot", aConfig.screenshot,
                       "Write a PNG or JPEG (by the extension) of the last frame to this file")
            ->type_name("FILE");
    app.add_flag("--autoplay", aConfig.autoplay,
                 "Let a bot play from the lobby through the touch stick and the screens' buttons");
    std::string levelsText;
    auto* levelsOption =
        app.add_option("--levels", levelsText,
                       "With --autoplay: play N levels in a row, then exit 0 only if every one was won")
            ->type_name("N");
    auto* reportOption =
        app.add_option("--report", aConfig.report,
                       "With --autoplay: write each level's result, time, coins and frames to this JSON file")
            ->type_name("FILE");
    // A yardstick for level design, not a way to play: hidden from --help.
    app.add_flag("--autoplay-straight", aConfig.autoplayStraight,
                 "The bot walks straight ahead spraying, ignoring the goals")
        ->group("");
    auto* recordOption =
        app.add_option("--record", aConfig.record,
                       "Write every input event with its frame and the seed to this JSON file, for --replay")
            ->type_name("FILE");
    auto* replayOption =
        app.add_option("--replay", aConfig.replay,
                       "Play the input of a --record file instead of live input (headless or in a window)")
            ->type_name("FILE");
    app.add_flag("--cursor", aConfig.cursor, "Draw an on-screen pointer that follows the touch or mouse");
    app.add_flag("--console", aConfig.console, "Open the debug console (log and commands) over the game");
    std::string validateText;
    // Zero or one value is expected, so --validate may stand without a folder; the text then stays
    // empty.
    auto* validateOption =
        app.add_option("--validate", validateText,
                       "Check every scene, template and data asset under DIR (default: the asset folder), "
                       "print each problem and exit non-zero if there is any; the game does not run")
            ->expected(0, 1)
            ->type_name("[DIR]");

    try
    {
        app.parse(aArgc, aArgv);
    }
    catch (const CLI::ParseError& e)
    {
        // --help comes through here as well, since CLI11 raises it as a ParseError: its text goes
        // to aOut and the exit code is 0. A false return therefore means "do not run", not
        // necessarily an error.
        aExitCode = app.exit(e, aOut, aErr);
        return false;
    }

    // Holds the first problem; later checks are skipped once it is set, so the user sees one
    // message at a time. whole and seconds are shared between options, so each value must be
    // stored before the next read.
    std::string problem;
    long long whole = 0;
    float seconds = 0;
    // The range makes the cast below lossless: 4294967295 is accepted, 4294967296 refused.
    if (seedOption->count() > 0 && !ReadWhole(seedText, 0, UINT32_MAX, whole))
        problem = "--seed must be a whole number from 0 to 4294967295 (got " + Quoted(seedText) + ")";
    else if (seedOption->count() > 0)
        aConfig.seed = static_cast<std::uint32_t>(whole);
    if (problem.empty() && fixedDtOption->count() > 0 && !ReadFinite(fixedDtText, 0.0001f, 1.0f, seconds))
        problem = "--fixed-dt must be a number of seconds from 0.0001 to 1 (got " + Quoted(fixedDtText) + ")";
    else if (fixedDtOption->count() > 0)
        aConfig.fixedDeltaTime = seconds;
    // The upper limit is that of the field's own type, so the cast holds also where long has 32
    // bits.
    if (problem.empty() && framesOption->count() > 0 && !ReadWhole(framesText, 0, LONG_MAX, whole))
        problem = "--frames must be a whole number ≥ 0 (got " + Quoted(framesText) + ")";
    else if (framesOption->count() > 0)
        aConfig.frames = static_cast<long>(whole);
    if (problem.empty() && levelOption->count() > 0)
        problem = LevelProblem(aConfig.level);
    // Moves a numeric level out of the name: "3" becomes levelNumber 3 with level empty, while
    // "Level03" fails to read as a number and stays a name. LevelProblem must run first, as
    // clearing the text would make it look empty.
    if (problem.empty() && levelOption->count() > 0 && ReadWhole(aConfig.level, 1, INT_MAX, whole))
    {
        aConfig.levelNumber = static_cast<int>(whole);
        aConfig.level.clear();
    }
    // An empty dataDir in the config stands for the default folder, so an empty value typed by the
    // user is refused instead of quietly meaning that. Whether the folder exists is not checked
    // here.
    if (problem.empty() && dataDirOption->count() > 0 && aConfig.dataDir.empty())
        problem = "--data-dir needs a folder (it was empty)";
    std::error_code error;
    // Checked only when the option is given; the default asset folder is not tested here.
    if (problem.empty() && assetsOption->count() > 0 &&
        !std::filesystem::is_directory(aConfig.assetsDir, error))
        problem = "--assets must be an existing folder (got " + Quoted(aConfig.assetsDir) + ")";
    if (problem.empty() && screenshotOption->count() > 0)
        problem = ScreenshotProblem(aConfig.screenshot);
    // An empty text skips the folder check and is stored as it is. validateDir then has a value,
    // which asks for validation, and its emptiness stands for the asset folder.
    if (problem.empty() && validateOption->count() > 0 && !validateText.empty() &&
        !std::filesystem::is_directory(validateText, error))
        problem = "--validate takes an existing folder (got " + Quoted(validateText) + ")";
    else if (validateOption->count() > 0)
        aConfig.validateDir = validateText;
    // Must come before the checks of --levels, --report and --replay, which look at autoplay:
    // --autoplay-straight --levels 3 is accepted without --autoplay.
    if (aConfig.autoplayStraight)
        aConfig.autoplay = true;
    // Starts at 1 because 0 in the config means playing on and on, which is asked for by leaving
    // the option out.
    if (problem.empty() && levelsOption->count() > 0 && !ReadWhole(levelsText, 1, INT_MAX, whole))
        problem = "--levels must be a whole number from 1 (got " + Quoted(levelsText) + ")";
    else if (levelsOption->count() > 0)
        aConfig.levels = static_cast<int>(whole);
    // When both options are given without a bot, the message names --levels.
    if (problem.empty() && (levelsOption->count() > 0 || reportOption->count() > 0) && !aConfig.autoplay)
        problem = std::string(levelsOption->count() > 0 ? "--levels" : "--report") +
                  " counts the levels the bot plays: add --autoplay";
    if (problem.empty() && reportOption->count() > 0)
        problem = OutputFileProblem("--report", aConfig.report, "campaign.json");
    if (problem.empty() && recordOption->count() > 0)
        problem = OutputFileProblem("--record", aConfig.record, "session.json");
    if (problem.empty() && replayOption->count() > 0 && aConfig.replay.empty())
        problem = "--replay needs a recording made with --record (it was empty)";
    // A replay takes the place of live input, so neither the bot nor a new recording may run
    // beside it. With both present the message names --record.
    if (problem.empty() && replayOption->count() > 0 && (recordOption->count() > 0 || aConfig.autoplay))
        problem = std::string("--replay plays recorded input; it can't be combined with ") +
                  (recordOption->count() > 0 ? "--record" : "--autoplay");
    // Each problem text is written without a final full stop, which is added here.
    if (!problem.empty())
    {
        aErr << "verdalune: " << problem << ".\nRun with --help to see every option.\n";
        aExitCode = kUsageError;
        return false;
    }
    aExitCode = 0;
    return true;
}
} // namespace Platform
