/*
 * Checks a store of typed values that works in memory and reaches an SQLite file only when saved.
 * Most tests write through one store, let it close, then open the same path again to see what the
 * file really holds. Others put damaged, foreign or unwritable files at the path and check what is
 * moved aside, what is reported and that values still work in memory. Child processes are used
 * where file permissions or a sudden kill have to be real.
 */
#include "platform/prefs/Prefs.h"
#include "common/LogCapture.h"

#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Platform::Prefs;
namespace fs = std::filesystem;

namespace
{
// A fresh folder per test and the warnings written meanwhile.
class PrefsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs going at the same time apart, and the test name keeps
        // tests apart. The folder is removed first because an earlier process with the same id may
        // have left one behind.
        dir = fs::temp_directory_path() /
              ("verdalune_prefs_" + std::to_string(::getpid()) + "_" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite3").string();
    }
    // This also works after a test took away write permission on the folder: the folder is empty
    // then, and removing it needs write permission on its parent only.
    void TearDown() override { fs::remove_all(dir); }

    std::vector<fs::path> FilesStartingWith(const std::string& aPrefix) const
    {
        // Looks at the folder itself, not at subfolders. The search is pinned to position 0, so a
        // name matches only when it begins with the prefix. The order of the result is not
        // defined.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind(aPrefix, 0) == 0)
                files.push_back(entry.path());
        return files;
    }

    // Descriptors of this process open on files in the test folder other than the store aLive
    // and its journal: a connection that failed to close keeps one on the file it was reading,
    // which has been moved aside by then.
    std::vector<std::string> DescriptorsInDir(const std::string& aLive = {}) const
    {
        std::vector<std::string> open;
        // Each entry is a link to what the descriptor is open on. For a file that was renamed
        // while open the link shows the new name, which is how a leaked connection to a moved
        // store is found.
        for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
        {
            // A descriptor may be closed between listing and reading its link; such an entry is
            // skipped instead of throwing.
            std::error_code error;
            const std::string target = fs::read_symlink(entry.path(), error).string();
            if (!error && target.rfind(dir.string(), 0) == 0 && target != aLive &&
                target != aLive + "-journal")
                open.push_back(target);
        }
        return open;
    }

    // A valid SQLite file that is another program's: our store with its table renamed.
    void WriteForeignDatabase() const
    {
        {
            // The inner scope closes the store before its file is read and rewritten.
            Prefs prefs;
            EXPECT_TRUE(prefs.Open(path));
            prefs.SetString("note", "someone else's data");
            EXPECT_TRUE(prefs.Save());
        }
        std::string content = ReadFile(path);
        // Both names have five letters, so every offset in the file stays right and SQLite still
        // accepts it. The search goes on from the same place and ends, because the new name
        // doesn't contain the old one.
        for (std::size_t at = content.find("prefs"); at != std::string::npos; at = content.find("prefs", at))
            content.replace(at, 5, "notes");
        std::ofstream file(path, std::ios::binary);
        file << content;
    }

    static std::string ReadFile(const fs::path& aPath)
    {
        // A file that can't be opened reads as an empty string, the same as an empty file.
        std::ifstream file(aPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path dir;
    std::string path;
    LogCapture warnings{LogCapture::Keep::Warnings};
};
} // namespace

TEST(Prefs, KindsAndDefaultsInMemory)
{
    // No file is opened here: values can be set and read all the same, and only Save fails.
    Prefs prefs;
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(prefs.GetInt("coins", 5), 5);
    prefs.SetInt("coins", 12);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetString("name", "Ann");
    EXPECT_TRUE(prefs.HasKey("coins"));
    EXPECT_EQ(prefs.GetInt("coins"), 12);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("name"), "Ann");
    // Another kind under the key reads as missing.
    EXPECT_EQ(prefs.GetFloat("coins", -1), -1);
    EXPECT_EQ(prefs.GetString("coins", "none"), "none");
    EXPECT_EQ(prefs.GetInt("name", 3), 3);
    // Setting a key replaces its kind as well as its value, so the int of 12 is gone and the next
    // GetInt gives its default.
    prefs.SetString("coins", "many");
    EXPECT_EQ(prefs.GetInt("coins", 0), 0);
    prefs.DeleteKey("coins");
    EXPECT_FALSE(prefs.HasKey("coins"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("name"));
    EXPECT_FALSE(prefs.Save());
}

TEST_F(PrefsFile, SavedValuesComeBackWithTheirKinds)
{
    // The length is given because the text holds a zero byte; without it the string would end
    // after the first letter. It is used as key and as value, so both have to be stored by length.
    const std::string binary("a\0b", 3);
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        // The smallest int, written as a subtraction because 2147483648 alone doesn't fit in an
        // int.
        prefs.SetInt("levelIndex", -2147483647 - 1);
        prefs.SetFloat("precise", 0.1f);
        // SQLite turns a NaN bound as a number into NULL, so this value can't simply be stored
        // like the other floats.
        prefs.SetFloat("nan", std::nanf(""));
        prefs.SetFloat("whole", 3.0f);
        prefs.SetString("name", "关卡 ✓");
        prefs.SetString(binary, binary);
        EXPECT_TRUE(prefs.Save());
        // Set after the save and dropped when the store goes out of scope: destroying a store
        // doesn't save it.
        prefs.SetInt("unsaved", 1);
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetInt("levelIndex"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetFloat("precise"), 0.1f);
    // The default is 0, so a lost key would fail here instead of passing as NaN.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 0)));
    EXPECT_EQ(prefs.GetFloat("whole"), 3.0f);
    // A float without a fraction must not come back as an int.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    EXPECT_EQ(prefs.GetString("name"), "关卡 ✓");
    EXPECT_EQ(prefs.GetString(binary), binary);
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsFile, OnlySaveReachesTheFile)
{
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetInt("coins", 10);
        ASSERT_TRUE(prefs.Save());
        // The file holds 10 from the save above. The new value, the deletion and the other key
        // stay in memory and are lost with the store.
        prefs.SetInt("coins", 99);
        prefs.DeleteKey("coins");
        prefs.SetInt("other", 1);
    }
    Prefs reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("coins"), 10);
    EXPECT_FALSE(reopened.HasKey("other"));
    // Deleting and saving removes it from the file too.
    reopened.DeleteKey("coins");
    ASSERT_TRUE(reopened.Save());
    reopened.Close();
    EXPECT_FALSE(reopened.IsOpen());
    // The same object can be opened again after Close.
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_FALSE(reopened.HasKey("coins"));
}

TEST_F(PrefsFile, OpenCreatesMissingFolders)
{
    // Neither of the two folders in between exists yet.
    const std::string nested = (dir / "a" / "b" / "prefs.sqlite3").string();
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(nested));
    prefs.SetInt("x", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(prefs.Path(), nested);
}

TEST_F(PrefsFile, CorruptFileIsMovedAsideAndTheStoreStartsEmpty)
{
    struct Case
    {
        const char* name;
        std::string content;
    };
    // The 15 letters and the zero byte form the 16 bytes every SQLite database begins with, so the
    // file passes for one until the rest of its header is read. The zero is added separately
    // because a string built from the literal stops before it.
    std::string truncatedHeader = "SQLite format 3";
    truncatedHeader.push_back('\0');
    truncatedHeader += std::string(200, '\x7f');
    // A store of ours whose middle pages were overwritten: it opens and its check reports the
    // damage row by row, with the check's statement still open.
    std::string damagedPages;
    {
        {
            Prefs source;
            EXPECT_TRUE(source.Open(path));
            // 2000 values of 40 characters come to 80,000 bytes, which puts the file well past the
            // range overwritten below.
            for (int k = 0; k < 2000; ++k)
                source.SetString("key" + std::to_string(k), std::string(40, 'v'));
            EXPECT_TRUE(source.Save());
        }
        damagedPages = ReadFile(path);
        // Replaces bytes 8192 to 12287, the third page when pages are 4096 bytes. The header and
        // the file's length stay as they were, so the damage shows only when the contents are
        // checked.
        damagedPages.replace(8192, 4096, std::string(4096, 'Z'));
    }
    const Case cases[] = {
        {"garbage", std::string(5000, 'x')},
        {"damaged sqlite header", truncatedHeader},
        {"damaged pages", damagedPages},
    };
    for (const Case& c : cases)
    {
        // Each case needs an empty folder, as the moved files of the case before would be counted
        // again, and building the damaged store above left a file too.
        fs::remove_all(dir);
        fs::create_directories(dir);
        warnings.clear();
        {
            std::ofstream file(path, std::ios::binary);
            file << c.content;
        }
        {
            // A journal left beside the damaged file must not be applied to the fresh store that
            // takes its place.
            std::ofstream journal(path + "-journal", std::ios::binary);
            journal << "stale";
        }
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path)) << c.name;
        EXPECT_FALSE(prefs.HasKey("coins"));
        prefs.SetInt("coins", 3);
        EXPECT_TRUE(prefs.Save()) << c.name;

        // The journal may have been moved along with the store, so it is left out of the count.
        std::vector<fs::path> moved;
        for (const fs::path& file : FilesStartingWith("prefs.sqlite3.corrupt-"))
            if (file.string().find("-journal") == std::string::npos)
                moved.push_back(file);
        ASSERT_EQ(moved.size(), 1u) << c.name;
        const fs::path aside = moved[0];
        // Moving aside keeps the bytes as they were, so the player's damaged data isn't lost.
        EXPECT_EQ(ReadFile(aside), c.content) << c.name;
        // A stale journal never stays beside the fresh store (SQLite drops it or it moves along).
        EXPECT_NE(fs::exists(path + "-journal") ? ReadFile(path + "-journal") : "", "stale");
        // One warning for the whole event, naming both the store and the place it was moved to.
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(aside.string()), std::string::npos) << warnings[0];
        // The fresh store is still open here, which is why its own path is passed to be left out.
        EXPECT_EQ(DescriptorsInDir(path), std::vector<std::string>{})
            << c.name << ": the failed check left a connection";
    }
}

TEST_F(PrefsFile, ForeignDatabaseIsMovedAside)
{
    {
        // A store of ours whose table then got another shape.
        Prefs prefs;
        // Opening alone is enough to write the table's definition to the file; nothing has to be
        // saved.
        ASSERT_TRUE(prefs.Open(path));
    }
    // Rename the value column in the stored schema text: a valid database, but not our table.
    std::string content = ReadFile(path);
    const std::string column = "value)";
    const std::size_t at = content.find(column);
    ASSERT_NE(at, std::string::npos);
    // Both texts are six characters long, so the layout of the file isn't disturbed.
    content.replace(at, column.size(), "other)");
    {
        std::ofstream file(path, std::ios::binary);
        file << content;
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-").size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(DescriptorsInDir(path), std::vector<std::string>{});
}

TEST_F(PrefsFile, AnotherProgramsDatabaseIsMovedAsideUntouched)
{
    WriteForeignDatabase();
    // Taken after the table was renamed, since this is what the moved file has to match byte for
    // byte.
    const std::string original = ReadFile(path);
    warnings.clear();
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_FALSE(prefs.HasKey("note"));
    // Saving makes sure that the new store writes to its own file and not to the one moved aside.
    prefs.SetInt("coins", 1);
    EXPECT_TRUE(prefs.Save());

    const auto moved = FilesStartingWith("prefs.sqlite3.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(moved[0]), original) << "the other program's file gained our table";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("not this game's store"), std::string::npos) << warnings[0];
    // The warning names the table it found, so the player can tell whose file it was.
    EXPECT_NE(warnings[0].find("`notes`"), std::string::npos) << warnings[0];
    EXPECT_EQ(DescriptorsInDir(path), std::vector<std::string>{});
}

namespace
{
// Runs aCheck in a child process without root's right to write anything, so that file modes
// count; the child's exit code says whether the check held.
template <class CheckFn>
void ExpectAsUnprivileged(CheckFn aCheck, const char* aStderr)
{
    // The group is given up before the user, because a process that is no longer root can't change
    // its group. Exit code 3 means that root couldn't be given up, 1 that the check failed. The
    // console is switched on because aStderr is matched against what the child writes to stderr.
    // Values changed in the child are not seen by the parent.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(3);
            Platform::EngineLog::SetConsoleEnabled(true);
            std::_Exit(aCheck() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), aStderr);
}
} // namespace

// A store the player can't write: it is read, the player is told once that progress won't be
// kept, and the game goes on in memory.
TEST_F(PrefsFile, ReadOnlyStoreIsReadAndReportedOnce)
{
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetInt("coins", 70);
        ASSERT_TRUE(prefs.Save());
    }
    // Everyone may enter and list the folder but only its owner may write to it, and the store
    // itself is readable only. The child can thus read the file whether or not the tests run as
    // root.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                             fs::perms::group_read | fs::perms::others_read);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadFile(path);
    ExpectAsUnprivileged(
        [&]
        {
            const LogCapture log;
            Platform::EngineLog::SetConsoleEnabled(true); // the death check reads stderr
            Prefs prefs;
            // Open gives false although it did load the values, so the caller has to ask
            // IsReadOnly to tell this from a store that couldn't be read.
            const bool opened = prefs.Open(path);
            const int coins = prefs.GetInt("coins");
            prefs.SetInt("coins", 90);
            // The second Save runs only because the first one fails, so both are tried, and the
            // message must still appear just once.
            const bool saved = prefs.Save() || prefs.Save();
            return !opened && prefs.IsReadOnly() && coins == 70 && prefs.GetInt("coins") == 90 && !saved &&
                   log.Count(Platform::LogSeverity::Debug, {"can't be saved"}) == 1;
        },
        "Your progress can't be saved on this device: the save file is read-only");
    // The bytes are compared from outside the child, so a write that went through there would show
    // here.
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
}

TEST_F(PrefsFile, UnwritableFolderIsReportedOnce)
{
    // Nobody may write to the folder, its owner included, so the store's file can't be created.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    ExpectAsUnprivileged(
        [&]
        {
            Prefs prefs;
            const bool opened = prefs.Open(path);
            prefs.SetInt("coins", 5);
            return !opened && !prefs.Save() && prefs.GetInt("coins") == 5;
        },
        "Your progress can't be saved on this device");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrefsFile, UnusablePathKeepsValuesInMemoryAndMovesNothing)
{
    // The path exists but can't be a database. Unlike a corrupt file, it must stay where it is.
    fs::create_directories(path); // a folder where the file should be
    Prefs prefs;
    EXPECT_FALSE(prefs.Open(path));
    EXPECT_FALSE(prefs.IsOpen());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path), std::string::npos);
    EXPECT_NE(warnings[0].find("can't be saved"), std::string::npos) << warnings[0];
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
    prefs.SetInt("coins", 4);
    EXPECT_EQ(prefs.GetInt("coins"), 4);
    EXPECT_FALSE(prefs.Save());
}

TEST_F(PrefsFile, KillDuringSaveLeavesAWholeRecord)
{
    constexpr int keys = 4000;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        // Every key starts as generation 0. A whole record has the same number under all 4000
        // keys, so a save that was only partly kept shows up as a mix.
        for (int k = 0; k < keys; ++k)
            prefs.SetInt("key" + std::to_string(k), 0);
        ASSERT_TRUE(prefs.Save());
    }
    int advanced = 0;
    for (int round = 0; round < 6; ++round)
    {
        // The child tells through the pipe when each save starts; the parent kills it as the
        // (round + 1)th save gets going, so the kills fall into saves, later and later ones.
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        // The parent has no store open at this point, because an SQLite connection must not be
        // carried across a fork.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Saves generation after generation until it is killed.
            ::close(started[0]);
            Prefs prefs;
            if (!prefs.Open(path))
                ::_exit(2);
            // Generations start at 1 again in each round. In round 2 the parent waits for three
            // marks, so saves 1 and 2 are done and the file holds at least generation 2.
            for (int generation = 1;; ++generation)
            {
                for (int k = 0; k < keys; ++k)
                    prefs.SetInt("key" + std::to_string(k), generation);
                const char mark = 's';
                // The mark goes out before Save, so the parent learns that a save is about to
                // start, not that it has ended.
                if (::write(started[1], &mark, 1) != 1)
                    ::_exit(3);
                prefs.Save();
            }
        }
        ::close(started[1]);
        // The parent closed its own writing end above. If the child dies early, read then returns
        // 0 and the loop ends instead of waiting forever.
        int saves = 0;
        char mark = 0;
        while (saves <= round && ::read(started[0], &mark, 1) == 1)
            ++saves;
        ::kill(child, SIGKILL);
        ::close(started[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that ended through one of its exit codes was not killed, and its round would
        // prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
        ASSERT_EQ(saves, round + 1) << "the saving process ended before its save " << saves + 1;

        // If the kill cut a save short, SQLite finds the journal it left and rolls the file back
        // to the save before.
        Prefs check;
        ASSERT_TRUE(check.Open(path));
        // A missing key gives -1, which fails the next check; in the loop below, a missing key
        // counts as mixed.
        const int generation = check.GetInt("key0", -1);
        ASSERT_GE(generation, 0);
        int mixed = 0;
        for (int k = 0; k < keys; ++k)
            mixed += check.GetInt("key" + std::to_string(k), -1) != generation ? 1 : 0;
        EXPECT_EQ(mixed, 0) << "round " << round << ": a half-written record";
        advanced += generation > 0 ? 1 : 0;
    }
    EXPECT_TRUE(warnings.empty());
    // The kills must have landed while saves were going on, not before the first one.
    EXPECT_GT(advanced, 0);
}

TEST(PrefsPath, DefaultFollowsTheDataHome)
{
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string, because setenv may invalidate the pointer that getenv returned. The
    // pointer itself is later only compared with null, which tells an unset variable from an empty
    // one.
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome != nullptr ? oldHome : "";

    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/data/home/verdalune/prefs.sqlite3");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_DATA_HOME is ignored, as if it were unset, and the path is built from HOME.
    EXPECT_EQ(Prefs::DefaultPath(), "/home/player/.local/share/verdalune/prefs.sqlite3");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DefaultPath(), "/home/player/.local/share/verdalune/prefs.sqlite3");
    // A folder that is passed in gets the file name only, without a folder for the game in
    // between.
    EXPECT_EQ(Prefs::PathInDataDir("/tmp/run"), "/tmp/run/prefs.sqlite3");

    // The environment belongs to the whole process, so later tests would see these values.
    // XDG_DATA_HOME is already unset here and needs no else, while HOME does.
    if (oldXdg != nullptr)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome != nullptr)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}
