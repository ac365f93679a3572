/*
 * Checks how the player's save record moves between memory and the preference store: defaults,
 * repair of impossible values, caching and writing. SaveBoxLoader reads the store once and then
 * hands out the same record, so a test must put its values in the store before the first Load or
 * call Reset to force a new read. The last two tests run a separate probe program, because only
 * another process shows what really reached the disk.
 */
#include "FlowFixture.h"

#include "game/flow/save/SaveBox.h"

#include <climits>
#include <sstream>

using Platform::Prefs;
using Verdalune::SaveBox;
using Verdalune::SaveBoxLoader;

namespace
{
using SaveBoxTest = FlowTest::FlowFixture;

// Must list each key the record is stored under, or the check that a first load writes nothing
// would miss one.
const char* const kKeys[] = {"enableSounds",      "enableVibro", "levelIndex",
                             "displayLevelIndex", "coins",       "leadboardPlace"};

TEST_F(SaveBoxTest, FirstLaunchGivesTheDefaultsAndWritesNothing)
{
    const SaveBox& box = SaveBoxLoader::Load();
    EXPECT_TRUE(box.enableSounds);
    EXPECT_TRUE(box.enableVibro);
    EXPECT_EQ(box.levelIndex, 0);
    EXPECT_EQ(box.displayLevelIndex, 1);
    EXPECT_EQ(box.coins, 0);
    EXPECT_EQ(box.leadboardPlace, 24);
    for (const char* key : kKeys)
        EXPECT_FALSE(Prefs::Current().HasKey(key)) << key;
    EXPECT_EQ(&SaveBoxLoader::Load(), &box) << "one shared record";
}

TEST_F(SaveBoxTest, StoredValuesReplaceDefaultsKeyByKey)
{
    Prefs::Current().SetInt("coins", 340);
    Prefs::Current().SetInt("enableVibro", 0);
    // Flags are stored as integers: 0 reads as false, and 7 reads as true just as 1 would.
    Prefs::Current().SetInt("enableSounds", 7);
    const SaveBox& box = SaveBoxLoader::Load();
    EXPECT_EQ(box.coins, 340);
    EXPECT_FALSE(box.enableVibro);
    EXPECT_TRUE(box.enableSounds);
    EXPECT_EQ(box.leadboardPlace, 24);
}

// The level index and coins are raised to at least 0 and the place to at least 1. The display
// index must be at least the repaired level index plus one: level 2 with display -7 gives 3, and
// level 7 with display 3 gives 8. In the second row level -5 becomes 0 first, so display 1 is
// already valid. The third row repairs three fields but still expects a single warning.
TEST_F(SaveBoxTest, ImpossibleStoredValuesBecomeTheNearestValidOnesWithOneWarning)
{
    struct Case
    {
        int levelIndex, displayLevelIndex, coins, leadboardPlace;
        int wantLevel, wantDisplay, wantCoins, wantPlace;
        bool warned;
    };
    const Case cases[] = {
        {3, 4, 120, 5, 3, 4, 120, 5, false},
        {-5, 1, 0, 24, 0, 1, 0, 24, true},
        {2, -7, -40, 0, 2, 3, 0, 1, true},
        {7, 3, INT_MIN, -1, 7, 8, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        // Without the reset, Load would return the record of the previous case; the cleared log
        // makes the warning count belong to this case alone.
        SaveBoxLoader::Reset();
        log.clear();
        Prefs::Current().SetInt("levelIndex", c.levelIndex);
        Prefs::Current().SetInt("displayLevelIndex", c.displayLevelIndex);
        Prefs::Current().SetInt("coins", c.coins);
        Prefs::Current().SetInt("leadboardPlace", c.leadboardPlace);
        const SaveBox& box = SaveBoxLoader::Load();
        EXPECT_EQ(box.levelIndex, c.wantLevel) << c.levelIndex;
        EXPECT_EQ(box.displayLevelIndex, c.wantDisplay) << c.displayLevelIndex;
        EXPECT_EQ(box.coins, c.wantCoins) << c.coins;
        EXPECT_EQ(box.leadboardPlace, c.wantPlace) << c.leadboardPlace;
        int warnings = 0;
        for (const std::string& line : log)
            warnings += line.find("impossible values") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, c.warned ? 1 : 0) << c.levelIndex << " " << c.coins;
    }
}

TEST_F(SaveBoxTest, TheStoreIsReadOnce)
{
    SaveBoxLoader::Load();
    Prefs::Current().SetInt("coins", 99);
    // The value stored after the first Load is not seen, because the cached record is returned.
    EXPECT_EQ(SaveBoxLoader::Load().coins, 0);
}

TEST_F(SaveBoxTest, WriteStoresEveryFieldUnderItsKey)
{
    SaveBox box;
    box.enableSounds = false;
    box.levelIndex = 3;
    box.displayLevelIndex = 12;
    box.coins = 1500;
    box.leadboardPlace = 7;
    SaveBoxLoader::Write(box);
    // The fallback -1 is never written here, so a missing key cannot pass for a stored 0.
    // enableVibro was not touched and must arrive as its default, 1.
    EXPECT_EQ(Prefs::Current().GetInt("enableSounds", -1), 0);
    EXPECT_EQ(Prefs::Current().GetInt("enableVibro", -1), 1);
    EXPECT_EQ(Prefs::Current().GetInt("levelIndex", -1), 3);
    EXPECT_EQ(Prefs::Current().GetInt("displayLevelIndex", -1), 12);
    EXPECT_EQ(Prefs::Current().GetInt("coins", -1), 1500);
    EXPECT_EQ(Prefs::Current().GetInt("leadboardPlace", -1), 7);
}

TEST_F(SaveBoxTest, WriteCachedNeedsALoadedRecord)
{
    // With nothing loaded there is no record to write, and the call must not create one from
    // defaults. Load returns a reference to the cached record, so the change to coins below is
    // what the second call writes.
    SaveBoxLoader::WriteCached();
    EXPECT_FALSE(Prefs::Current().HasKey("coins"));
    SaveBoxLoader::Load().coins = 5;
    SaveBoxLoader::WriteCached();
    EXPECT_EQ(Prefs::Current().GetInt("coins"), 5);
}

// The record goes into the SQLite file; a fresh process reads it back, and what changed after the
// last write is not there.
TEST_F(SaveBoxTest, AFreshProcessReadsBackWhatWasWritten)
{
    const std::filesystem::path dataDir = root / "data";
    ASSERT_TRUE(Prefs::Current().Open(Prefs::PathInDataDir(dataDir.string())));
    SaveBox& box = SaveBoxLoader::Load();
    box.enableVibro = false;
    box.levelIndex = 4;
    box.displayLevelIndex = 9;
    box.coins = 2345;
    box.leadboardPlace = 3;
    SaveBoxLoader::Write(box);
    box.coins = 9999; // collected but never written
    // The store is closed before the child process opens the same file.
    Prefs::Current().Close();

    std::string output;
    // The child must exit with 0 and print the coins as 2345, not the 9999 set after the write.
    // The quotes keep a path with spaces as one shell argument.
    ASSERT_EQ(FlowTest::RunChild(std::string(SAVE_BOX_PROBE) + " '" + dataDir.string() + "'", output), 0)
        << output;
    EXPECT_EQ(output, "enableSounds=1\nenableVibro=0\nlevelIndex=4\ndisplayLevelIndex=9\ncoins=2345\n"
                      "leadboardPlace=3\n");
}

TEST_F(SaveBoxTest, AFreshInstallReadsTheDefaults)
{
    std::string output;
    // This directory was not prepared by the test, so the probe has to start without a store and
    // print the defaults.
    ASSERT_EQ(
        FlowTest::RunChild(std::string(SAVE_BOX_PROBE) + " '" + (root / "fresh").string() + "'", output), 0)
        << output;
    EXPECT_EQ(output, "enableSounds=1\nenableVibro=1\nlevelIndex=0\ndisplayLevelIndex=1\ncoins=0\n"
                      "leadboardPlace=24\n");
}
} // namespace
