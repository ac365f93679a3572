#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform
{
/// The persistent key-value store: 32-bit ints, floats and strings by key. Values live in memory;
/// only Save() writes them to the file, all in one SQLite transaction, so a crash or a kill
/// during a save leaves either the previous record or the new one, never a mix.
///
/// A store that is not open (or failed to open) works in memory only; tests use it that way.
class Prefs
{
public:
    Prefs() = default;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    /// Closes the file; changes not saved are dropped.
    ~Prefs();

    /// The store the game uses; the app opens it at start.
    static Prefs& Current();
    /// "<data dir>/verdalune/prefs.sqlite3", the data dir being $XDG_DATA_HOME or ~/.local/share.
    static std::string DefaultPath();
    /// The store's file inside a data directory given on the command line.
    static std::string PathInDataDir(const std::string& aDataDir);

    /// Loads the file at aPath, creating it (and its folders) when missing, and keeps it for Save().
    /// A file that is corrupt or no store of ours is moved aside (renamed with a timestamp) with a
    /// warning naming both files, and the store starts empty; so is a valid SQLite file of another
    /// program. A file that can't be written is read, and the player is told once that progress
    /// will not be kept. Returns false when nothing will be saved; the store then stays in memory.
    bool Open(const std::string& aPath);
    /// Closes the file without saving; the values stay in memory.
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    /// Whether saving is off because the file can't be written (the player has been told).
    bool IsReadOnly() const { return _readOnly; }
    const std::string& Path() const { return _path; }

    bool HasKey(std::string_view aKey) const;
    /// A value stored as another kind counts as missing and gives the default.
    int GetInt(std::string_view aKey, int aDefault = 0) const;
    float GetFloat(std::string_view aKey, float aDefault = 0) const;
    std::string GetString(std::string_view aKey, const std::string& aDefault = {}) const;
    void SetInt(std::string_view aKey, int aValue);
    void SetFloat(std::string_view aKey, float aValue);
    void SetString(std::string_view aKey, std::string aValue);
    void DeleteKey(std::string_view aKey);
    void DeleteAll();

    /// Writes every value to the file in one transaction. Returns false when the store has no
    /// file or the write failed (with a warning); the file then still holds the previous record.
    bool Save();

    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    /// Every value by key, in key order (a recording's starting record, a run's fingerprint).
    const ValueMap& Values() const { return _values; }

private:
    /// Opens and reads aPath into _values; on failure fills aError and leaves nothing open.
    /// aCorrupt: the file should be moved aside (aForeign: it is another program's database).
    bool Load(const std::string& aPath, std::string& aError, bool& aCorrupt, bool& aForeign);
    static void ReadRow(sqlite3_stmt* aRow, std::map<std::string, Value, std::less<>>& aValues);
    void MoveAside(const std::string& aPath, const std::string& aWhy);
    /// Tells the player once, in the log and on the console, that progress will not be kept.
    void ReportNotSaved(const std::string& aReason, const std::string& aDetail);

    ValueMap _values;
    sqlite3* _db = nullptr;
    std::string _path;
    bool _readOnly = false;
    bool _reportedNotSaved = false;
};
} // namespace Platform
