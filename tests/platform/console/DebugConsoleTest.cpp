/*
 * Checks the console's commands, its log and its visibility listeners. Commands are registered at
 * file scope and run by path through ConsoleCommands. A ConsoleLog gathers what goes through
 * EngineLog, so each test creates it before the calls it wants to see. The run counter and the
 * console instance outlive a single test, so tests put them into a known state first.
 */
#include "platform/console/DebugConsole.h"
#include "platform/console/ConsoleCommand.h"
#include "platform/console/ConsoleLog.h"
#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Platform::ConsoleCommands;
using Platform::ConsoleLog;
using Platform::EngineLog;
using Platform::LogSeverity;

namespace
{
// Global because the registry runs the command by path and the test has no object to ask.
int gRuns = 0;

class CountingCommand : public Platform::ConsoleCommand
{
public:
    void Execute() override { ++gRuns; }
};

// Throws so that the test can follow the exception's text into the log.
class FailingCommand : public Platform::ConsoleCommand
{
public:
    void Execute() override { throw std::runtime_error("no coins left"); }
};
} // namespace

PLATFORM_CONSOLE_COMMAND(CountingCommand, "Tests/Deep/Count", "counts its runs")
PLATFORM_CONSOLE_COMMAND(FailingCommand, "Tests/Fail", "")

TEST(ConsoleCommandsTest, CommandsAreFoundAndRunByTheirDeclaredPath)
{
    std::vector<std::string> paths;
    for (const auto& entry : ConsoleCommands::All())
        paths.push_back(entry.path);
    // Searched for, not compared as a whole list, since the registry may hold other commands too.
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Tests/Deep/Count"), paths.end());
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    gRuns = 0;
    EXPECT_TRUE(ConsoleCommands::Execute("Tests/Deep/Count"));
    EXPECT_TRUE(ConsoleCommands::Execute("Tests/Deep/Count"));
    EXPECT_EQ(gRuns, 2);
    // A path that is only the beginning of a command's path counts as unknown.
    EXPECT_FALSE(ConsoleCommands::Execute("Tests/Deep"));
    EXPECT_FALSE(ConsoleCommands::Execute("Tests/Nothing"));
}

TEST(ConsoleCommandsTest, AFailingCommandIsLoggedAndTheConsoleGoesOn)
{
    // Switches off EngineLog's console output only; ConsoleLog must still receive the lines.
    EngineLog::SetConsoleEnabled(false);
    ConsoleLog log;
    // True means the command was found and run, not that it succeeded: the exception is caught and
    // shows up only as the logged error.
    EXPECT_TRUE(ConsoleCommands::Execute("Tests/Fail"));
    ASSERT_EQ(log.Count(LogSeverity::Error), 1u);
    EXPECT_EQ(log.Lines().back().text, "[Console] The command `Tests/Fail` failed: no coins left");
}

TEST(ConsoleLogTest, KeepsTheLastLinesWithTheirSeverities)
{
    EngineLog::SetConsoleEnabled(false);
    // Room for three lines, so the fourth pushes out the oldest, "one".
    ConsoleLog log(3);
    EngineLog::Debug("one");
    EngineLog::Info("two");
    EngineLog::Warning("three");
    EngineLog::Error("four");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines().front().text, "two");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
    EXPECT_EQ(log.Lines().back().severity, LogSeverity::Error);
}

TEST(ConsoleLogTest, TheFilterMatchesTextCaseInsensitivelyAndBySeverity)
{
    // Indexed by severity: Debug, Info, Warning, Error.
    const bool all[4] = {true, true, true, true};
    const bool noDebugNoInfo[4] = {false, false, true, true};
    // A line must pass both tests: "kept" matches its text, yet the line is dropped because Debug
    // is hidden. An empty text matches every line.
    const struct
    {
        ConsoleLog::Line line;
        const char* text;
        const bool* shown;
        bool passes;
    } cases[] = {
        {{LogSeverity::Info, "[LevelManager] Level in"}, "", all, true},
        {{LogSeverity::Info, "[LevelManager] Level in"}, "levelmanager", all, true},
        {{LogSeverity::Info, "[LevelManager] Level in"}, "coins", all, false},
        {{LogSeverity::Info, "[LevelManager] Level in"}, "", noDebugNoInfo, false},
        {{LogSeverity::Debug, "[Analytics] Kept"}, "kept", noDebugNoInfo, false},
        {{LogSeverity::Warning, "[Analytics] Sending failed"}, "FAILED", noDebugNoInfo, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsoleLog::Passes(c.line, c.text, c.shown), c.passes) << c.line.text << " / " << c.text;
}

TEST(DebugConsoleTest, ListenersHearEveryChangeOfVisibilityOnce)
{
    auto& console = Platform::DebugConsole::Instance();
    // The instance is shared, so it is hidden before the listener is added; otherwise the first
    // Show might be no change.
    console.Hide();
    std::vector<bool> heard;
    const int id = console.AddVisibilityListener([&](bool aVisible) { heard.push_back(aVisible); });
    console.Show();
    console.Show(); // no change, no news
    console.Toggle();
    console.RemoveVisibilityListener(id);
    console.Show();
    console.Hide();
    // true comes from the first Show, false from Toggle. The last Show and Hide come after the
    // listener's removal.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}
