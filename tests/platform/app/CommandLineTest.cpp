/*
 * Runs CommandLine::Parse over argument lists and checks the AppConfig it fills, the run flag it
 * returns, the exit code and the text of both streams. The Parse helper builds argv and gathers
 * the results in one Parsed, so a test is mostly one call and its checks. Help and bad arguments
 * both stop the run, but help ends with exit code 0 and an error with another. The tests go from
 * defaults and single options to combinations, refused values and values right on a limit.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace Platform;

namespace
{
struct Parsed
{
    bool run = false;
    // Starts at -1 so that a call which leaves it unset fails wherever 0 is expected.
    int exitCode = -1;
    AppConfig config;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> aArgs)
{
    // argv[0] is the program name. It must go in before the pointers are taken, because a later
    // insert would move the strings and leave argv dangling.
    aArgs.insert(aArgs.begin(), "verdalune");
    std::vector<const char*> argv;
    // The reference matters: c_str() of a loop copy would dangle after each pass. aArgs itself
    // lives until Parse returns.
    for (const std::string& arg : aArgs)
        argv.push_back(arg.c_str());
    Parsed parsed;
    std::ostringstream out, err;
    parsed.run = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), parsed.config,
                                    parsed.exitCode, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}
} // namespace

TEST(CommandLine, DefaultsRunWindowedInRealTime)
{
    const Parsed parsed = Parse({});
    ASSERT_TRUE(parsed.run);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_FALSE(parsed.config.headless);
    EXPECT_FALSE(parsed.config.seed.has_value());
    EXPECT_EQ(parsed.config.frames, 0);
    EXPECT_EQ(parsed.config.logLevel, "info");
    // Zero stands for no fixed frame time, so frames follow the real clock.
    EXPECT_EQ(parsed.config.FixedFrameTime(), 0.0f);
}

TEST(CommandLine, ReadsEveryOption)
{
    // The folder for --assets is "." because the parser accepts only one that exists.
    const Parsed parsed = Parse({"--headless", "--seed", "42", "--fixed-dt", "0.05", "--frames", "120",
                                 "--level", "Level03", "--data-dir", "/tmp/save", "--assets", ".",
                                 "--log-level", "WARNING", "--screenshot", "shot.png", "--autoplay"});
    ASSERT_TRUE(parsed.run) << parsed.err;
    const AppConfig& c = parsed.config;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.fixedDeltaTime, 0.05f);
    // The given 0.05 s wins over the 1/60 s that --headless alone would bring.
    EXPECT_EQ(c.FixedFrameTime(), 0.05f);
    EXPECT_EQ(c.frames, 120);
    EXPECT_EQ(c.level, "Level03");
    EXPECT_EQ(c.dataDir, "/tmp/save");
    EXPECT_EQ(c.assetsDir, ".");
    EXPECT_EQ(c.logLevel, "warning") << "matched without regard to case";
    EXPECT_EQ(c.screenshot, "shot.png");
    EXPECT_TRUE(c.autoplay);
}

TEST(CommandLine, LevelByItsPlaceInTheList)
{
    // Text made of digits is read as a place in the level list, leading zero included, and leaves
    // the level name empty.
    const Parsed parsed = Parse({"--level", "07"});
    ASSERT_TRUE(parsed.run) << parsed.err;
    EXPECT_EQ(parsed.config.levelNumber, 7);
    EXPECT_EQ(parsed.config.level, "") << "a number is no scene name";
    // Level07 is a name, so levelNumber stays 0. That can't be mistaken for a place, since places
    // start at 1 and "--level 0" is refused.
    EXPECT_EQ(Parse({"--level", "Level07"}).config.levelNumber, 0);
}

TEST(CommandLine, CampaignAndRecordingOptions)
{
    // --levels and --report are refused without the bot. --autoplay-straight switches autoplay on
    // and so meets that condition without --autoplay.
    const Parsed campaign = Parse({"--autoplay-straight", "--levels", "12", "--report", "campaign.json"});
    ASSERT_TRUE(campaign.run) << campaign.err;
    EXPECT_TRUE(campaign.config.autoplay) << "the straight walker is the bot in another mode";
    EXPECT_TRUE(campaign.config.autoplayStraight);
    EXPECT_EQ(campaign.config.levels, 12);
    EXPECT_EQ(campaign.config.report, "campaign.json");
    // A replay goes together with --headless, but not with --autoplay or --record. Recording while
    // the bot plays is allowed, as the check further down shows.
    const Parsed replay = Parse({"--replay", "session.json", "--headless"});
    ASSERT_TRUE(replay.run) << replay.err;
    EXPECT_EQ(replay.config.replay, "session.json");
    EXPECT_EQ(Parse({"--record", "session.json", "--autoplay"}).config.record, "session.json");
    EXPECT_EQ(Parse({"--help"}).out.find("--autoplay-straight"), std::string::npos)
        << "a yardstick, not a way to play";
}

TEST(CommandLine, HeadlessDefaultsToSixtiethSeconds)
{
    const Parsed parsed = Parse({"--headless"});
    ASSERT_TRUE(parsed.run);
    EXPECT_FLOAT_EQ(parsed.config.FixedFrameTime(), 1.0f / 60.0f);
}

TEST(CommandLine, HelpListsTheOptionsAndEndsWell)
{
    // Help is written to out, whereas the messages for bad arguments go to err.
    const Parsed parsed = Parse({"--help"});
    EXPECT_FALSE(parsed.run);
    EXPECT_EQ(parsed.exitCode, 0);
    for (const char* option : {"--headless", "--seed", "--fixed-dt", "--frames", "--level", "--data-dir",
                               "--assets", "--log-level", "--screenshot", "--autoplay"})
        EXPECT_NE(parsed.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, BadArgumentsEndWithAPlainMessage)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string message; // empty: CLI11's own wording is enough
    };
    // Many numbers lie just past a limit: 4294967296 is one more than a 32-bit unsigned seed can
    // hold, and 99999999999 is too big for a 32-bit level number. "nan" needs its own case because
    // it compares false with both ends of a range. "1e3" is refused although a floating-point
    // reader would take it as 1000. The folders of output files are checked while parsing, so a
    // wrong one is reported before the run starts rather than when the file is due.
    const std::vector<Case> cases = {
        {{"--frames", "-3"}, "--frames must be a whole number ≥ 0 (got \"-3\")"},
        {{"--frames", "many"}, "--frames must be a whole number ≥ 0 (got \"many\")"},
        {{"--frames", "1e3"}, "--frames must be a whole number ≥ 0"},
        {{"--seed", "-1"}, "--seed must be a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed must be a whole number from 0 to 4294967295"},
        {{"--fixed-dt", "0"}, "--fixed-dt must be a number of seconds from 0.0001 to 1 (got \"0\")"},
        {{"--fixed-dt", "2"}, "--fixed-dt must be a number of seconds from 0.0001 to 1"},
        {{"--fixed-dt", "nan"}, "--fixed-dt must be a number of seconds from 0.0001 to 1 (got \"nan\")"},
        {{"--fixed-dt", "inf"}, "--fixed-dt must be a number of seconds"},
        {{"--level", ""}, "--level needs a level name such as Level01 or a number such as 3 (it was empty)"},
        {{"--level", "0"}, "--level takes a number from 1, the level's place in the level list (got \"0\")"},
        {{"--level", "99999999999"}, "--level takes a number from 1"},
        {{"--level", "../Main"}, "--level takes a level name such as Level01, not a path (got \"../Main\")"},
        {{"--level", "Levels/Level01"}, "not a path"},
        {{"--data-dir", ""}, "--data-dir needs a folder (it was empty)"},
        {{"--assets", "/no/such/dir"}, "--assets must be an existing folder (got \"/no/such/dir\")"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot", "shot.bmp"}, "--screenshot must end in .png, .jpg or .jpeg (got \"shot.bmp\")"},
        {{"--screenshot", "/no/such/dir/shot.png"},
         "--screenshot can't write \"/no/such/dir/shot.png\": the folder \"/no/such/dir\" does not exist"},
        {{"--levels", "3"}, "--levels counts the levels the bot plays: add --autoplay"},
        {{"--report", "r.json"}, "--report counts the levels the bot plays: add --autoplay"},
        {{"--autoplay", "--levels", "0"}, "--levels must be a whole number from 1 (got \"0\")"},
        {{"--autoplay", "--report", "/no/such/dir/r.json"},
         "--report can't write \"/no/such/dir/r.json\": the folder \"/no/such/dir\" does not exist"},
        {{"--record", ""}, "--record needs a file name such as session.json (it was empty)"},
        {{"--replay", ""}, "--replay needs a recording made with --record (it was empty)"},
        {{"--replay", "a.json", "--autoplay"},
         "--replay plays recorded input; it can't be combined with --autoplay"},
        {{"--replay", "a.json", "--record", "b.json"}, "it can't be combined with --record"},
        {{"--log-level", "x"}, ""},
        {{"--bogus"}, ""},
        {{"--level"}, ""},
    };
    for (const Case& c : cases)
    {
        const Parsed parsed = Parse(c.args);
        // Two cases hold a single argument, so args[1] is read only when it exists.
        const std::string label = c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_FALSE(parsed.run) << label;
        EXPECT_NE(parsed.exitCode, 0) << label;
        EXPECT_FALSE(parsed.err.empty()) << label;
        if (!c.message.empty())
        {
            // A substring search, so a case may give just the telling part of a message, such as
            // "not a path".
            EXPECT_NE(parsed.err.find(c.message), std::string::npos) << label << " said: " << parsed.err;
        }
        // A range printed by a generic checker runs to hundreds of digits.
        EXPECT_LT(parsed.err.size(), 200u) << label << " said: " << parsed.err;
    }
}

TEST(CommandLine, GoodEdgeValuesAreTaken)
{
    // The counterpart to the refused values: 0 frames, the largest seed and a step of 1 s lie on
    // their limits and are taken. The upper-case .JPEG shows that the file ending is matched
    // without regard to case.
    const Parsed parsed = Parse({"--frames", "0", "--seed", "4294967295", "--fixed-dt", "1", "--screenshot",
                                 "SHOT.JPEG", "--log-level", "debug"});
    ASSERT_TRUE(parsed.run) << parsed.err;
    EXPECT_EQ(parsed.config.frames, 0);
    EXPECT_EQ(parsed.config.seed, 4294967295u);
    EXPECT_EQ(parsed.config.fixedDeltaTime, 1.0f);
    EXPECT_EQ(parsed.config.logLevel, "debug");
}
