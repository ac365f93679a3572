// Runs the game binary itself, as ./run and the benchmarks do.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace
{
// What one run of the program left behind. Standard output and standard error are merged in
// output, so a test can look for a message without knowing which stream carried it.
struct RunResult
{
    // Stays -1 when the pipe could not be opened, and is set to -1 when the shell did not exit
    // normally. A real exit code lies between 0 and 255, so the two can't be confused.
    int exitCode = -1;
    std::string output;
};

// aPrefix goes before the program (environment settings).
RunResult RunGame(const std::string& aArguments, const std::string& aPrefix = "")
{
    RunResult result;
    // The single quotes keep a program path with spaces in one piece. aPrefix and aArguments are
    // left unquoted, so the shell splits them into words; a caller must quote paths inside them
    // and end a prefix with a space.
    const std::string command = aPrefix + "'" + VERDALUNE_APP_PATH + "' " + aArguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    // fgets stops at a newline or after 4095 characters, so a longer line arrives in pieces that
    // are simply joined. Reading to the end before pclose keeps the program from blocking on a
    // full pipe.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        result.output += buffer.data();
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux exit(2) comes back as 512, and
    // WEXITSTATUS turns that into 2. The macro only has a meaning when WIFEXITED holds.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// An asset folder of its own for one test.
std::filesystem::path MakeAssets(const std::string& aMainScene)
{
    // The folder carries the name of the running test, so two tests never share files.
    // current_test_info() is null outside a test, so this may only be called from a test body.
    const auto root = std::filesystem::path(VERDALUNE_BINARY_DIR) / "test-assets" /
                      testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files of an earlier run must go first: a Main.json left over would give the missing-scene
    // test a scene to load.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Scenes");
    // An empty text means no Main.json at all, though the Scenes folder exists. Otherwise the
    // temporary stream is closed at the end of the statement, so the text is on disk before the
    // game starts.
    if (!aMainScene.empty())
        std::ofstream(root / "Scenes/Main.json") << aMainScene;
    return root;
}

bool Contains(const std::string& aText, const std::string& aPart)
{
    return aText.find(aPart) != std::string::npos;
}
} // namespace

TEST(HeadlessRun, RunsTheAskedFramesAndExitsWell)
{
    const RunResult run = RunGame("--headless --frames 5 --seed 7");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Random seed 7")) << run.output;
    EXPECT_TRUE(Contains(run.output, "Ran 5 frames.")) << run.output;
}

TEST(HeadlessRun, MalformedStartUpSceneEndsTheProgramWithItsPosition)
{
    const auto assets = MakeAssets("{\"objects\": [\n  {\"name\": \"Game\", \"layer\": \"top\"}\n]}");
    const RunResult run = RunGame("--headless --frames 5 --assets '" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The position is that of the value, not of the key: in the second line two spaces and
    // {"name": "Game", "layer": fill columns 1 to 27, a space follows, and "top" starts at column
    // 29.
    EXPECT_TRUE(Contains(run.output, (assets / "Scenes/Main.json").string() + ":2:29: objects[0].layer:"))
        << run.output;
    EXPECT_TRUE(Contains(run.output, "The start-up scene `Main` could not be loaded")) << run.output;
    // The summary line starts with "Ran ", so its absence shows that the run ended before the five
    // frames were played.
    EXPECT_FALSE(Contains(run.output, "Ran ")) << run.output;
}

TEST(HeadlessRun, MissingStartUpSceneEndsTheProgram)
{
    const auto assets = MakeAssets("");
    const RunResult run = RunGame("--headless --assets '" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "there is no " + (assets / "Scenes/Main.json").string())) << run.output;
}

TEST(HeadlessRun, ScreenshotAndAutoplayFlagsTakeEffect)
{
    const auto folder = std::filesystem::path(VERDALUNE_BINARY_DIR) / "test-shots";
    std::filesystem::create_directories(folder);
    const auto shot = folder / "headless_autoplay.png";
    // A picture from an earlier run would satisfy the check below even if this run wrote nothing.
    std::filesystem::remove(shot);
    const RunResult run = RunGame("--headless --frames 1 --screenshot '" + shot.string() + "' --autoplay");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(Contains(run.output, "not implemented")) << run.output;
    std::ifstream png(shot, std::ios::binary);
    std::array<char, 8> signature{};
    png.read(signature.data(), signature.size());
    // The eight bytes every PNG file starts with. If the file is missing or short, the rest of the
    // array stays zero and the comparison fails, so no separate check for existence is needed.
    EXPECT_EQ(std::string(signature.data(), signature.size()), "\x89PNG\r\n\x1a\n") << shot;
}

TEST(HeadlessRun, CommandLineErrorsAndHelp)
{
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(Contains(help.output, "--fixed-dt")) << help.output;
    const RunResult bad = RunGame("--frames lots");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(Contains(bad.output, "--frames")) << bad.output;
}

TEST(HeadlessRun, TheStartUpSceneIsNoLevel)
{
    const RunResult run = RunGame("--headless --frames 5 --level Main");
    // A level that can't be asked for at all gives 2, while a level that is looked for and fails
    // to load gives 1, as the nosuch test below expects.
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(Contains(run.output, "--level Main is the start-up scene, not a level. Levels: "))
        << run.output;
    EXPECT_TRUE(Contains(run.output, "Level01")) << run.output;
    EXPECT_FALSE(Contains(run.output, "Ran ")) << run.output;
}

TEST(HeadlessRun, ScreenshotsFollowTheirExtensionAndFailuresEndBadly)
{
    const auto folder = std::filesystem::path(VERDALUNE_BINARY_DIR) / "test-shots";
    std::filesystem::create_directories(folder);
    const auto jpeg = folder / "headless.jpg";
    std::filesystem::remove(jpeg);
    const RunResult good = RunGame("--headless --frames 2 --screenshot '" + jpeg.string() + "'");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    std::ifstream file(jpeg, std::ios::binary);
    std::array<char, 3> signature{};
    file.read(signature.data(), signature.size());
    // JPEG data starts with FF D8, followed by the FF of the next marker. Checking the bytes shows
    // that the extension chose the format, not just the file name.
    EXPECT_EQ(std::string(signature.data(), signature.size()), "\xFF\xD8\xFF") << "JPEG data in " << jpeg;

    // The folder exists but nothing can be created in it.
    const RunResult bad = RunGame("--headless --frames 2 --screenshot /proc/verdalune-shot.png");
    // The kernel refuses new files in /proc even to root, so this failure does not depend on who
    // runs the tests.
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_TRUE(Contains(bad.output, "cannot write '/proc/verdalune-shot.png': ")) << bad.output;
}

TEST(HeadlessRun, StopSignalsEndTheRunWithASummary)
{
    const auto folder = std::filesystem::path(VERDALUNE_BINARY_DIR) / "test-signals";
    std::filesystem::create_directories(folder);
    for (const std::string signal : {"INT", "TERM"})
    {
        const auto log = folder / (signal + ".log");
        // The script greps this log for the line that says the game is ready. An old log could
        // hold that line already, and the signal would be sent too early.
        std::filesystem::remove(log);
        // Waits for the run to say it is watching (handlers are in) before signalling it.
        const std::string script = "'" + std::string(VERDALUNE_APP_PATH) + "' --headless --seed 3 > '" +
                                   log.string() + "' 2>&1 & pid=$!; until grep -q 'runs until Ctrl-C' '" +
                                   log.string() + "'; do sleep 0.05; done; sleep 0.2; kill -" + signal +
                                   " $pid; wait $pid; echo \"exit=$?\"";
        // The game's own output goes to the log, so this pipe carries what the shell prints, with
        // the exit code that wait returned as "exit=0". A non-interactive shell starts background
        // commands with SIGINT ignored, so the INT round needs the game to install its own
        // handler.
        FILE* pipe = popen(script.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string shell;
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
            shell += buffer.data();
        pclose(pipe);
        std::ifstream in(log);
        // The extra parentheses around the first iterator keep the compiler from reading this line
        // as a function declaration.
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(Contains(shell, "exit=0")) << signal << ": " << shell << output;
        // The frame count must start with 1 to 9, so a run stopped "after 0 frames" does not
        // match. Both times need exactly two decimals.
        const std::regex summary(
            "Stopped by SIG" + signal +
            " after [1-9][0-9]* frames, [0-9]+\\.[0-9]{2} s of game time, [0-9]+\\.[0-9]{2} s "
            "of wall time\\.");
        EXPECT_TRUE(std::regex_search(output, summary)) << signal << ": " << output;
    }
}

TEST(HeadlessRun, AnAskedLevelThatCannotLoadEndsTheRunBadlyWithItsReason)
{
    const auto folder = std::filesystem::path(VERDALUNE_BINARY_DIR) / "test-shots";
    std::filesystem::create_directories(folder);
    const auto shot = folder / "failed_level.png";
    // The picture must come from this run, since its existence is checked at the end.
    std::filesystem::remove(shot);
    const RunResult run =
        RunGame("--headless --level nosuch --frames 600 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "Level nosuch could not be loaded: there is no Scenes/nosuch.json."))
        << run.output;
    EXPECT_FALSE(Contains(run.output, "Ran 600 frames")) << "it stops as soon as it knows";
    EXPECT_TRUE(std::filesystem::exists(shot)) << "the curtain with the message is pictured";
}

// On a machine without a sound card ALSA and OpenAL Soft print their own lines; the game's one
// warning is enough, and --log-level debug brings them back under our log.
TEST(HeadlessRun, SoundLibraryChatterStaysOutOfTheConsole)
{
    // Without --headless the game opens a window, which SDL's offscreen driver provides without a
    // display. OpenAL Soft is held to its ALSA backend, and a log level set by the caller is
    // dropped because it could change what the library prints.
    const std::string window = "env -u ALSOFT_LOGLEVEL SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa ";
    const RunResult quiet = RunGame("--frames 3", window);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_FALSE(Contains(quiet.output, "ALSA lib")) << quiet.output;
    EXPECT_FALSE(Contains(quiet.output, "AL lib")) << quiet.output;
    // Only a machine without a usable sound device makes the libraries complain, so elsewhere
    // there is nothing to look for in the debug log.
    if (Contains(quiet.output, "could not open the default sound device"))
    {
        const RunResult debug = RunGame("--frames 3 --log-level debug", window);
        EXPECT_TRUE(Contains(debug.output, "[D] ALSA: ")) << debug.output;
    }
}

// --validate reads every asset of a folder without running anything and lists each problem once,
// with its position; the exit code says whether there was any.
TEST(HeadlessRun, ValidateListsEveryProblemOfAFolder)
{
    // Main uses Props/Lamp as a template, so the fault in Lamp.json can be met twice: when that
    // file is read and when Main pulls it in.
    const auto assets = MakeAssets("{\"objects\": [{\"name\": \"Stage\", \"template\": \"Props/Lamp\"}]}");
    std::filesystem::create_directories(assets / "Props");
    std::ofstream(assets / "Props/Lamp.json") << "{\"objects\": [{\"name\": \"Lamp\",\n  \"layer\": 99}]}";
    std::ofstream(assets / "Props/Good.json") << "{\"objects\": [{\"name\": \"Good\"}]}";
    std::ofstream(assets / "Props/Broken.json") << "{\"objects\": [";

    const RunResult run = RunGame("--validate '" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string lamp = (assets / "Props/Lamp.json").string() + ":2:12: objects[0].layer: ";
    EXPECT_TRUE(Contains(run.output, lamp)) << run.output;
    // The first and the last occurrence are at the same place, so there is exactly one.
    EXPECT_EQ(run.output.find(lamp), run.output.rfind(lamp)) << "reported once\n" << run.output;
    EXPECT_TRUE(Contains(run.output, (assets / "Props/Broken.json").string() + ":1:")) << run.output;
    // Main has no fault of its own. It is listed because its template does not read, and it passes
    // below once Lamp.json is repaired.
    EXPECT_TRUE(Contains(run.output, (assets / "Scenes/Main.json").string() + ":1:")) << run.output;
    EXPECT_FALSE(Contains(run.output, "Good.json")) << run.output;
    EXPECT_FALSE(Contains(run.output, "Ran ")) << "no game runs\n" << run.output;

    // The same folder is repaired instead of made anew, so the second run differs only in the two
    // faulty files.
    std::filesystem::remove(assets / "Props/Lamp.json");
    std::filesystem::remove(assets / "Props/Broken.json");
    std::ofstream(assets / "Props/Lamp.json") << "{\"objects\": [{\"name\": \"Lamp\"}]}";
    const RunResult clean = RunGame("--validate '" + assets.string() + "'");
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    EXPECT_TRUE(Contains(clean.output, "every asset reads cleanly")) << clean.output;
}
