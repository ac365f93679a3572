// The game binary itself, run headless as a child process with its own data directory.
#include "FlowFixture.h"
#include "FlowTestTypes.h"

#include "game/flow/save/SaveBox.h"

#include <cstdlib>
#include <fstream>

using Platform::Prefs;
using Verdalune::SaveBoxLoader;

namespace
{
using GameProcessTest = FlowTest::FlowFixture;

std::string Quoted(const std::filesystem::path& aPath)
{
    return "'" + aPath.string() + "'";
}

TEST_F(GameProcessTest, HeadlessRunFillsThePoolsLoadsTheSavedLevelAndKeepsTheRecord)
{
    const std::filesystem::path dataDir = root / "data";
    ASSERT_TRUE(Prefs::Current().Open(Prefs::PathInDataDir(dataDir.string())));
    Verdalune::SaveBox& box = SaveBoxLoader::Load();
    box.coins = 777;
    box.displayLevelIndex = 5;
    SaveBoxLoader::Write(box);
    Prefs::Current().Close();

    std::string output;
    const int exitCode = FlowTest::RunChild(
        std::string(VERDALUNE_APP) + " --headless --frames 300 --seed 7 --data-dir " + Quoted(dataDir),
        output);
    ASSERT_EQ(exitCode, 0) << output;
    for (const char* expected :
         {"Pools are filled: ", "Start loading `Level01` scene.", "Scene `Level01` loaded in ",
          "Level `Level01` is in: ", "entities under `Stage` registered.", "Ran 300 frames."})
        EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
    EXPECT_EQ(output.find("pool asset!"), std::string::npos) << output;
    EXPECT_EQ(output.find("in the pool!"), std::string::npos)
        << "every pooled name the level asks for is stocked\n"
        << output;

    std::string record;
    ASSERT_EQ(FlowTest::RunChild(std::string(SAVE_BOX_PROBE) + " " + Quoted(dataDir), record), 0) << record;
    EXPECT_NE(record.find("coins=777\n"), std::string::npos) << record;
    EXPECT_NE(record.find("displayLevelIndex=5\n"), std::string::npos) << record;
}

// Another content root (--assets) whose only level is malformed: the level is reported by file
// and position, nothing is loaded, and the run still ends normally.
TEST_F(GameProcessTest, MalformedLevelIsReportedAndTheGameRunsOn)
{
    const std::filesystem::path shipped = VERDALUNE_SOURCE_DIR "/assets";
    // Everything the shipped start-up scene needs, except the level list and the scenes.
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
    {
        const std::string folder = entry.path().filename().string();
        if (entry.is_directory() && folder != "Scenes" && folder != "Verdalune")
            LinkShipped(folder);
    }
    std::filesystem::create_directories(root / "Scenes");
    std::filesystem::copy_file(shipped / "Scenes" / "Main.json", root / "Scenes" / "Main.json");
    std::filesystem::create_directories(root / "Verdalune");
    for (const char* asset : {"BuildVersion.json", "PlayerUpgradeConfig.json"})
        std::filesystem::copy_file(shipped / "Verdalune" / asset, root / "Verdalune" / asset);
    Write("Verdalune/LevelsPreset", FlowTest::PresetJson({"Broken"}, {true}));
    Write("Scenes/Broken", "{\"objects\": [{\"name\": \"Stage\",\n  \"active\": 3}]}");

    std::string output;
    const int exitCode =
        FlowTest::RunChild(std::string(VERDALUNE_APP) + " --headless --frames 120 --assets " + Quoted(root) +
                               " --data-dir " + Quoted(root / "data"),
                           output);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_NE(output.find("Broken.json:2:"), std::string::npos) << output;
    EXPECT_NE(output.find("Scene `Broken` is not loaded."), std::string::npos) << output;
    EXPECT_EQ(output.find("loaded in"), std::string::npos) << output;
    EXPECT_NE(output.find("Ran 120 frames."), std::string::npos) << output;
}
// A start-up scene without the bootstrap would run an empty world and end as if all went well.
TEST_F(GameProcessTest, StartUpSceneWithoutTheGameIsAnError)
{
    Write("Scenes/Main", R"({"objects": [{"name": "Bootstrap"}]})");
    std::string output;
    const int exitCode = FlowTest::RunChild(std::string(VERDALUNE_APP) + " --headless --frames 30 --assets " +
                                                Quoted(root) + " --data-dir " + Quoted(root / "data"),
                                            output);
    EXPECT_NE(exitCode, 0) << output;
    EXPECT_NE(output.find((root / "Scenes" / "Main.json").string() +
                          ": objects: no object of the start-up scene has a `Game` component"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("Ran 30 frames."), std::string::npos) << output;
}
// A store edited or damaged into an impossible level index still starts a level, after one warning.
TEST_F(GameProcessTest, ImpossibleSavedLevelIndexStillStartsALevel)
{
    const std::filesystem::path dataDir = root / "data";
    ASSERT_TRUE(Prefs::Current().Open(Prefs::PathInDataDir(dataDir.string())));
    Prefs::Current().SetInt("levelIndex", -5);
    Prefs::Current().SetInt("coins", -300);
    ASSERT_TRUE(Prefs::Current().Save());
    Prefs::Current().Close();

    std::string output;
    const int exitCode = FlowTest::RunChild(
        std::string(VERDALUNE_APP) + " --headless --frames 120 --seed 7 --data-dir " + Quoted(dataDir),
        output);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_NE(
        output.find("impossible values; using the nearest valid ones (levelIndex -5 -> 0, coins -300 -> 0)"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("Scene `Level01` loaded in "), std::string::npos) << output;
    EXPECT_EQ(output.find("Index of level out of bounds"), std::string::npos) << output;
}
// What one run earns is on the device when it ends, and the next run starts from it: two
// autoplayed runs on one data folder, the second adding to the first one's balance.
TEST_F(GameProcessTest, ASecondRunStartsFromWhatTheFirstSaved)
{
    const std::filesystem::path dataDir = root / "data";
    const std::string run = std::string(VERDALUNE_APP) +
                            " --headless --autoplay --frames 700 --seed 7 --data-dir " + Quoted(dataDir);
    auto savedCoins = [&]
    {
        std::string record;
        EXPECT_EQ(FlowTest::RunChild(std::string(SAVE_BOX_PROBE) + " " + Quoted(dataDir), record), 0)
            << record;
        const std::size_t at = record.find("coins=");
        return at == std::string::npos ? -1 : std::atoi(record.c_str() + at + 6);
    };
    std::string output;
    ASSERT_EQ(FlowTest::RunChild(run, output), 0) << output;
    const int first = savedCoins();
    ASSERT_GT(first, 0) << "the first run credits coins\n" << output;
    ASSERT_EQ(FlowTest::RunChild(run, output), 0) << output;
    EXPECT_GT(savedCoins(), first) << output;
}
// --level N picks the N-th level of the list; a number past its end is refused by the game, which
// alone knows the list, with the list's length and a usage exit code.
TEST_F(GameProcessTest, LevelByNumberLoadsThatLevelAndRefusesOnePastTheList)
{
    const std::string run =
        std::string(VERDALUNE_APP) + " --headless --frames 120 --seed 7 --data-dir " + Quoted(root / "data");
    std::string output;
    ASSERT_EQ(FlowTest::RunChild(run + " --level 2", output), 0) << output;
    EXPECT_NE(output.find("Scene `Level02` loaded in "), std::string::npos) << output;
    EXPECT_EQ(FlowTest::RunChild(run + " --level 999", output), 2) << output;
    EXPECT_NE(output.find("--level 999: the level list has "), std::string::npos) << output;
    EXPECT_EQ(output.find("loaded in "), std::string::npos) << output;
}
// A recorded session played back ends in exactly the same save record and ground: the same hash.
TEST_F(GameProcessTest, ARecordedSessionReplaysToTheSameFinalState)
{
    const std::filesystem::path recording = root / "session.json";
    auto hashIn = [](const std::string& aOutput)
    {
        const std::string mark = "[App] Final state hash ";
        const std::size_t at = aOutput.find(mark);
        return at == std::string::npos ? std::string() : aOutput.substr(at + mark.size(), 16);
    };
    std::string recorded;
    FlowTest::RunChild(std::string(VERDALUNE_APP) +
                           " --headless --autoplay --levels 1 --frames 3600 --seed 5 --record " +
                           Quoted(recording) + " --data-dir " + Quoted(root / "data"),
                       recorded);
    ASSERT_NE(recorded.find("input events over "), std::string::npos) << recorded;
    ASSERT_FALSE(hashIn(recorded).empty()) << recorded;
    EXPECT_NE(recorded.find("Level01"), std::string::npos) << recorded;

    std::string replayed;
    ASSERT_EQ(FlowTest::RunChild(std::string(VERDALUNE_APP) + " --headless --replay " + Quoted(recording),
                                 replayed),
              0)
        << replayed;
    EXPECT_EQ(hashIn(replayed), hashIn(recorded)) << replayed;
    EXPECT_EQ(replayed.find("[Autoplay]"), std::string::npos) << "the bot sits a replay out";
    EXPECT_EQ(replayed.find("still to come"), std::string::npos) << replayed;
}

TEST_F(GameProcessTest, ABadRecordingIsRefusedBeforeTheGameStarts)
{
    std::ofstream(root / "notjson.json") << "{\"version\": ";
    for (const auto& [file, message] : std::vector<std::pair<std::string, std::string>>{
             {(root / "missing.json").string(), "can't be opened (missing or unreadable)"},
             {(root / "notjson.json").string(), "is not JSON"}})
    {
        std::string output;
        EXPECT_EQ(
            FlowTest::RunChild(std::string(VERDALUNE_APP) + " --headless --replay " + Quoted(file), output),
            2);
        EXPECT_NE(output.find("verdalune: the recording \"" + file + "\" " + message), std::string::npos)
            << output;
        EXPECT_EQ(output.find("Pools are filled"), std::string::npos) << output;
    }
}
} // namespace
