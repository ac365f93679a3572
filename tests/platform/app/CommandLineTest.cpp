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
    int exitCode = -1;
    AppConfig config;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> aArgs)
{
    aArgs.insert(aArgs.begin(), "verdalune");
    std::vector<const char*> argv;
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
    EXPECT_EQ(parsed.config.FixedFrameTime(), 0.0f);
}

TEST(CommandLine, ReadsEveryOption)
{
    const Parsed parsed = Parse({"--headless", "--seed", "42", "--fixed-dt", "0.05", "--frames", "120",
                                 "--level", "Level03", "--data-dir", "/tmp/save", "--assets", ".",
                                 "--log-level", "WARNING", "--screenshot", "shot.png", "--autoplay"});
    ASSERT_TRUE(parsed.run) << parsed.err;
    const AppConfig& c = parsed.config;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.fixedDeltaTime, 0.05f);
    EXPECT_EQ(c.FixedFrameTime(), 0.05f);
    EXPECT_EQ(c.frames, 120);
    EXPECT_EQ(c.level, "Level03");
    EXPECT_EQ(c.dataDir, "/tmp/save");
    EXPECT_EQ(c.assetsDir, ".");
    EXPECT_EQ(c.logLevel, "warning") << "matched without regard to case";
    EXPECT_EQ(c.screenshot, "shot.png");
    EXPECT_TRUE(c.autoplay);
}

TEST(CommandLine, HeadlessDefaultsToSixtiethSeconds)
{
    const Parsed parsed = Parse({"--headless"});
    ASSERT_TRUE(parsed.run);
    EXPECT_FLOAT_EQ(parsed.config.FixedFrameTime(), 1.0f / 60.0f);
}

TEST(CommandLine, HelpListsTheOptionsAndEndsWell)
{
    const Parsed parsed = Parse({"--help"});
    EXPECT_FALSE(parsed.run);
    EXPECT_EQ(parsed.exitCode, 0);
    for (const char* option : {"--headless", "--seed", "--fixed-dt", "--frames", "--level", "--data-dir",
                               "--assets", "--log-level", "--screenshot", "--autoplay"})
        EXPECT_NE(parsed.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, BadArgumentsEndWithAnError)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "-3"},           {"--frames", "many"}, {"--seed", "-1"},
        {"--fixed-dt", "0"},          {"--fixed-dt", "2"},  {"--log-level", "x"},
        {"--assets", "/no/such/dir"}, {"--bogus"},          {"--level"},
    };
    for (const auto& args : bad)
    {
        const Parsed parsed = Parse(args);
        EXPECT_FALSE(parsed.run) << args[0];
        EXPECT_NE(parsed.exitCode, 0) << args[0];
        EXPECT_FALSE(parsed.err.empty()) << args[0];
    }
}
