/*
 * Pins down how a struct's fields are written to a preferences store and read back: the stored
 * type and text form of each kind of field, and what odd or absent values turn into. The fixture
 * structs bind key strings to member pointers in a static DeclarePlayerPrefs, and Serialize and
 * Deserialize apply that table to a given object and store. The tests work on a store that is
 * never opened, except the last one, which saves to a file and opens it again.
 */
#include "framework/prefs/KorPlayerPrefs.h"
#include "framework/prefs/PlayerPrefsAttribute.h"

#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using Korvane::KorPlayerPrefs;
using Korvane::KorPlayerPrefsTable;
using Platform::Color;
using Platform::Prefs;
using Platform::Quaternion;
using Platform::Vector2;
using Platform::Vector3;

namespace PrefsFixture
{
enum class Mode
{
    Easy = 0,
    Hard = 1
};

// The save record's shape and keys.
struct Record
{
    bool enableSounds = true;
    bool enableVibro = true;
    int levelIndex = 0;
    int displayLevelIndex = 1;
    int coins = 0;
    int leadboardPlace = 24;

    static void DeclarePlayerPrefs(KorPlayerPrefsTable<Record>& aTable)
    {
        // The strings are the stored keys, not the member names. If a string changes, an older
        // value is no longer found and the field keeps its constructor default.
        aTable.Field("enableSounds", &Record::enableSounds)
            .Field("enableVibro", &Record::enableVibro)
            .Field("levelIndex", &Record::levelIndex)
            .Field("displayLevelIndex", &Record::displayLevelIndex)
            .Field("coins", &Record::coins)
            .Field("leadboardPlace", &Record::leadboardPlace);
    }
};

// One field for each supported kind of value. The defaults are picked so that StoredForms can
// compare exact texts.
struct Everything
{
    std::string name = "player";
    int count = 3;
    float speed = 1.5f;
    // Too large for 32 bits; this type is stored as text, not as an int.
    std::int64_t big = 9000000000;
    bool flag = true;
    Vector2 offset{1.5f, -2};
    // 1e-5 checks that small numbers are written out as 0.00001, without an exponent.
    Vector3 position{0.25f, 1e-5f, 3};
    // The constructor takes w first while the stored text puts it last, so this becomes "0.1 0.2
    // 0.3 0.5".
    Quaternion rotation{0.5f, 0.1f, 0.2f, 0.3f};
    Color tint{1, 128 / 255.0f, 0, 0.5f};
    Mode mode = Mode::Hard;
    std::vector<std::string> words{"a", "b c"};
    std::vector<float> weights{0.5f, 2};
    std::vector<int> levels{1, -2, 3};

    static void DeclarePlayerPrefs(KorPlayerPrefsTable<Everything>& aTable)
    {
        aTable.Field("name", &Everything::name)
            .Field("count", &Everything::count)
            .Field("speed", &Everything::speed)
            .Field("big", &Everything::big)
            .Field("flag", &Everything::flag)
            .Field("offset", &Everything::offset)
            .Field("position", &Everything::position)
            .Field("rotation", &Everything::rotation)
            .Field("tint", &Everything::tint)
            .Field("mode", &Everything::mode)
            .Field("words", &Everything::words)
            .Field("weights", &Everything::weights)
            .Field("levels", &Everything::levels);
    }
};

// Two members bound to one key, to show that fields are handled in the order of the table.
struct SameKey
{
    int first = 1;
    int second = 2;
    static void DeclarePlayerPrefs(KorPlayerPrefsTable<SameKey>& aTable)
    {
        aTable.Field("shared", &SameKey::first).Field("shared", &SameKey::second);
    }
};

// A non-empty polymorphic first base. It pushes Record away from the start of the structs below,
// so access through Record's member pointers has to apply the base offset.
struct Padding
{
    virtual ~Padding() = default;
    double pad = 0;
};
// Has no table of its own: the DeclarePlayerPrefs it inherits takes a table of Record, so the
// Record part is what gets stored.
struct DerivedRecord : Padding, Record
{
};
struct ExtendedRecord : Padding, Record
{
    int extra = 0;
    static void DeclarePlayerPrefs(KorPlayerPrefsTable<ExtendedRecord>& aTable)
    {
        // This DeclarePlayerPrefs hides the inherited one, so without Base<Record>() the six
        // fields of Record would be left out.
        aTable.Base<Record>().Field("extra", &ExtendedRecord::extra);
    }
};
} // namespace PrefsFixture

// These names are the stored text of a Mode: Hard is saved as "Hard", not as 1. Renaming one here
// makes values saved under the old name unreadable.
PLATFORM_ENUM(PrefsFixture::Mode, "Mode", {"Easy", 0}, {"Hard", 1})

using namespace PrefsFixture;

TEST(KorPlayerPrefs, EmptyStoreLeavesConstructorDefaults)
{
    Prefs store;
    Record record;
    KorPlayerPrefs::Deserialize(record, store);
    EXPECT_TRUE(record.enableSounds);
    EXPECT_TRUE(record.enableVibro);
    EXPECT_EQ(record.levelIndex, 0);
    EXPECT_EQ(record.displayLevelIndex, 1);
    EXPECT_EQ(record.coins, 0);
    EXPECT_EQ(record.leadboardPlace, 24);

    Everything everything;
    KorPlayerPrefs::Deserialize(everything, store);
    // Even the forms that lose something (alpha, here) leave an absent field exactly as it was.
    EXPECT_EQ(everything.tint, Color(1, 128 / 255.0f, 0, 0.5f));
    EXPECT_EQ(everything.words, (std::vector<std::string>{"a", "b c"}));
}

TEST(KorPlayerPrefs, RecordUsesItsKeysVerbatim)
{
    Prefs store;
    Record record;
    record.enableVibro = false;
    record.levelIndex = 4;
    record.coins = 120;
    KorPlayerPrefs::Serialize(record, store);
    // The fallback of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(store.GetInt("enableSounds", -1), 1);
    EXPECT_EQ(store.GetInt("enableVibro", -1), 0);
    EXPECT_EQ(store.GetInt("levelIndex", -1), 4);
    EXPECT_EQ(store.GetInt("displayLevelIndex", -1), 1);
    EXPECT_EQ(store.GetInt("coins", -1), 120);
    EXPECT_EQ(store.GetInt("leadboardPlace", -1), 24);

    Record loaded;
    KorPlayerPrefs::Deserialize(loaded, store);
    EXPECT_FALSE(loaded.enableVibro);
    EXPECT_EQ(loaded.levelIndex, 4);
    EXPECT_EQ(loaded.coins, 120);
}

TEST(KorPlayerPrefs, BoolReadsTrueOnlyAboveZero)
{
    // The rule is "greater than zero", not "other than zero": 7 reads as true but -3 as false.
    for (const auto& [stored, expected] :
         {std::pair{1, true}, std::pair{7, true}, std::pair{0, false}, std::pair{-3, false}})
    {
        Prefs store;
        store.SetInt("enableSounds", stored);
        Record record;
        KorPlayerPrefs::Deserialize(record, store);
        EXPECT_EQ(record.enableSounds, expected) << stored;
    }
}

TEST(KorPlayerPrefs, StoredForms)
{
    Prefs store;
    KorPlayerPrefs::Serialize(Everything{}, store);
    EXPECT_EQ(store.GetString("name"), "player");
    EXPECT_EQ(store.GetInt("count"), 3);
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    EXPECT_EQ(store.GetString("big"), "9000000000");
    EXPECT_EQ(store.GetInt("flag"), 1);
    EXPECT_EQ(store.GetString("offset"), "1.5 -2");
    EXPECT_EQ(store.GetString("position"), "0.25 0.00001 3");
    EXPECT_EQ(store.GetString("rotation"), "0.1 0.2 0.3 0.5");
    // Red 1 gives FF, green 128/255 gives 80 and blue 0 gives 00. Alpha 0.5 is not written.
    EXPECT_EQ(store.GetString("tint"), "FF8000");
    EXPECT_EQ(store.GetString("mode"), "Hard");
    // Words are joined with a bar because they may contain spaces, as "b c" does; numbers are
    // joined with spaces.
    EXPECT_EQ(store.GetString("words"), "a|b c");
    EXPECT_EQ(store.GetString("weights"), "0.5 2");
    EXPECT_EQ(store.GetString("levels"), "1 -2 3");
}

TEST(KorPlayerPrefs, EveryTypeReadsBack)
{
    Prefs store;
    Everything written;
    written.name = "关卡";
    written.big = -42;
    written.position = {1e20f, -0.125f, 7};
    written.mode = Mode::Easy;
    written.tint = {0, 1, 0.2f, 1};
    KorPlayerPrefs::Serialize(written, store);

    Everything read;
    // Fields are moved away from the written values first, so one that Deserialize skipped would
    // show up below.
    read.name.clear();
    read.count = 0;
    read.speed = 0;
    read.big = 0;
    read.flag = false;
    read.offset = {};
    read.position = {};
    read.rotation = {};
    read.tint = {};
    read.mode = Mode::Hard;
    read.words.clear();
    read.weights.clear();
    read.levels.clear();
    KorPlayerPrefs::Deserialize(read, store);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.count, written.count);
    EXPECT_EQ(read.speed, written.speed);
    EXPECT_EQ(read.big, written.big);
    EXPECT_EQ(read.flag, written.flag);
    EXPECT_EQ(read.offset, written.offset);
    EXPECT_EQ(read.position, written.position);
    EXPECT_EQ(read.rotation, written.rotation);
    // Blue 0.2 is stored as 0.2 * 255 = 51 and comes back as 51/255. Alpha was written as 1
    // because the text cannot carry another value.
    EXPECT_EQ(read.tint, Color(0, 1, 51 / 255.0f, 1));
    EXPECT_EQ(read.mode, Mode::Easy);
    EXPECT_EQ(read.words, written.words);
    EXPECT_EQ(read.weights, written.weights);
    EXPECT_EQ(read.levels, written.levels);
}

TEST(KorPlayerPrefs, TextsWrittenElsewhereReadBack)
{
    Prefs store;
    // A comma inside a number is a decimal point and a space separates components, so this reads
    // as 1.5 and 2.25.
    store.SetString("offset", "1,5 2,25");
    store.SetString("position", "1 2");
    // One part too many: the fifth is ignored and x, y, z, w are 1, 2, 3, 4. The constructor below
    // takes w first, hence (4, 1, 2, 3).
    store.SetString("rotation", "1 2 3 4 5");
    // Text that is only partly a number gives 0, neither the leading 12 nor the field's default.
    store.SetString("big", "12abc");
    store.SetString("tint", "#00ff00");
    // The double space produces an empty part that counts as 0, x is 0 as well, and a trailing
    // minus negates: four parts, four values.
    store.SetString("weights", "1,5  x 2-");
    // 3.0 is accepted as a whole number, 4.5 is not and gives 0, and the currency sign before 5 is
    // skipped.
    store.SetString("levels", "1 x 3.0 4.5 $5");
    store.SetString("words", "");
    Everything read;
    KorPlayerPrefs::Deserialize(read, store);
    EXPECT_EQ(read.offset, Vector2(1.5f, 2.25f));
    EXPECT_EQ(read.position, Vector3(0)); // fewer parts than components
    EXPECT_EQ(read.rotation, Quaternion(4, 1, 2, 3));
    EXPECT_EQ(read.big, 0);
    EXPECT_EQ(read.tint, Color(0, 1, 0, 1));
    EXPECT_EQ(read.weights, (std::vector<float>{1.5f, 0, 0, -2}));
    EXPECT_EQ(read.levels, (std::vector<int>{1, 0, 3, 0, 5}));
    EXPECT_EQ(read.words, std::vector<std::string>{""});

    // An unreadable colour leaves the field as it was, whereas the unreadable numbers above became
    // 0.
    store.SetString("tint", "not a colour");
    Everything keeps;
    KorPlayerPrefs::Deserialize(keeps, store);
    EXPECT_EQ(keeps.tint, Everything{}.tint);
}

TEST(KorPlayerPrefs, EmptyNumberArraysStayEmpty)
{
    Prefs store;
    Everything written;
    written.weights.clear();
    written.levels.clear();
    // Unlike the number lists, an empty word list does not stay empty: it comes back with one
    // element.
    written.words.clear();
    KorPlayerPrefs::Serialize(written, store);
    EXPECT_EQ(store.GetString("weights", "missing"), "");
    EXPECT_EQ(store.GetString("levels", "missing"), "");
    Everything read;
    KorPlayerPrefs::Deserialize(read, store);
    EXPECT_TRUE(read.weights.empty());
    EXPECT_TRUE(read.levels.empty());
    EXPECT_EQ(read.words, std::vector<std::string>{""});
}

TEST(KorPlayerPrefs, UnknownEnumNameIsAnError)
{
    Prefs store;
    store.SetString("mode", "hard");
    Everything read;
    // Names are matched by exact case, so "hard" is not "Hard", and an unknown name throws where a
    // bad colour keeps the default.
    EXPECT_THROW(KorPlayerPrefs::Deserialize(read, store), std::invalid_argument);
}

TEST(KorPlayerPrefs, SameKeyLastFieldWins)
{
    Prefs store;
    KorPlayerPrefs::Serialize(SameKey{}, store);
    EXPECT_EQ(store.GetInt("shared"), 2);
    // Start values that differ from the stored 2 prove that both members are read from the shared
    // key.
    SameKey read{5, 6};
    KorPlayerPrefs::Deserialize(read, store);
    EXPECT_EQ(read.first, 2);
    EXPECT_EQ(read.second, 2);
}

TEST(KorPlayerPrefs, InheritedFields)
{
    Prefs store;
    DerivedRecord derived;
    derived.coins = 9;
    KorPlayerPrefs::Serialize(derived, store);
    EXPECT_EQ(store.GetInt("coins"), 9);

    ExtendedRecord extended;
    extended.extra = 3;
    extended.levelIndex = 2;
    KorPlayerPrefs::Serialize(extended, store);
    ExtendedRecord read;
    KorPlayerPrefs::Deserialize(read, store);
    EXPECT_EQ(read.extra, 3);
    EXPECT_EQ(read.levelIndex, 2);
    // pad is in no table. A Record field written without the base offset could land in it and
    // change the value.
    EXPECT_EQ(read.pad, 0);
}

TEST(KorPlayerPrefs, ParseFloatRules)
{
    // The comma is a decimal point, not a grouping mark, so "1,000" is 1 and "+,25" is 0.25. A
    // minus or a currency sign may stand on either side of the digits, but an exponent or
    // parentheses make the whole text unreadable and give 0.
    const std::pair<const char*, float> cases[] = {
        {"1,5", 1.5f}, {" -2 ", -2}, {"2-", -2}, {"$3", 3},    {"3$", 3},       {"1e3", 0},
        {"(1)", 0},    {"abc", 0},   {"", 0},    {".5", 0.5f}, {"+,25", 0.25f}, {"1,000", 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(KorPlayerPrefs::ParseFloat(text), expected) << '"' << text << '"';
    EXPECT_DOUBLE_EQ(KorPlayerPrefs::ParseDouble("0,1"), 0.1);
}

TEST(KorPlayerPrefs, RecordSurvivesTheFile)
{
    Platform::EngineLog::SetConsoleEnabled(false);
    // The process id keeps test runs going on at the same time out of each other's directory; the
    // removal below clears what an earlier run may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("verdalune_korprefs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string path = Prefs::PathInDataDir(dir.string());
    {
        Prefs store;
        ASSERT_TRUE(store.Open(path));
        Record record;
        record.coins = 77;
        record.enableSounds = false;
        KorPlayerPrefs::Serialize(record, store);
        ASSERT_TRUE(store.Save());
    }
    Prefs store;
    ASSERT_TRUE(store.Open(path));
    Record loaded;
    KorPlayerPrefs::Deserialize(loaded, store);
    EXPECT_EQ(loaded.coins, 77);
    EXPECT_FALSE(loaded.enableSounds);
    // The store is closed while its directory still exists, before the removal.
    store.Close();
    std::filesystem::remove_all(dir);
}
