/*
 * Keeps settings in a map and mirrors them in a one-table SQLite file. Open closes the previous
 * file, then Load checks, prepares and reads the new one; a file judged corrupt or foreign is
 * renamed by MoveAside and Load runs once more on the freed path. Getters and setters touch only
 * _values, and Save replaces the table's rows from it in one transaction. _db is set only by a
 * successful Load of a writable file, so a store that is read-only or failed to open lives in
 * memory alone.
 */
#include "platform/prefs/Prefs.h"

#include "platform/log/EngineLog.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unistd.h>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Platform
{
namespace
{
namespace fs = std::filesystem;

// The companion files SQLite may keep beside a database; they belong to it and move with it.
constexpr const char* Companions[] = {"-journal", "-wal", "-shm"};

// Finalizes a statement on every way out.
class Statement
{
public:
    // A failed prepare leaves _statement null, which sqlite3_finalize accepts, so the destructor
    // needs no check. Test Prepared() before stepping.
    Statement(sqlite3* aDb, const char* aSql)
    {
        _code = sqlite3_prepare_v2(aDb, aSql, -1, &_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return _code == SQLITE_OK; }
    int Code() const { return _code; }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _code = SQLITE_OK;
};

// Closes a connection on every way out; declared before the statements on it, so that they are
// finalised first and the close succeeds.
class Connection
{
public:
    Connection() = default;
    ~Connection() { sqlite3_close(_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // For sqlite3_open_v2 to fill. SQLite usually hands back a connection even when opening fails,
    // and the destructor then closes that one too.
    sqlite3** Out() { return &_db; }
    sqlite3* Get() const { return _db; }
    // Passes ownership to the caller; the destructor is left with null, which sqlite3_close
    // ignores.
    sqlite3* Release() { return std::exchange(_db, nullptr); }

private:
    sqlite3* _db = nullptr;
};

// The table as this game creates it; a file whose schema holds anything else belongs to another
// program.
constexpr const char* PrefsTableSql = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)";

// Joins the general text for the code with the connection's own message, which belongs to its most
// recent call.
std::string Describe(sqlite3* aDb, int aCode)
{
    return std::string(sqlite3_errstr(aCode)) + " (" +
           (aDb != nullptr ? sqlite3_errmsg(aDb) : "no database") + ")";
}

// Failures that say nothing about the file's content: the file is busy, locked or out of reach,
// and must be left where it is.
bool IsTransient(int aCode)
{
    // The low byte is the primary code, so extended codes are matched too: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xFF gives 5, SQLITE_BUSY.
    switch (aCode & 0xFF)
    {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
        return true;
    default:
        return false;
    }
}

// Whether this process may change the file and make SQLite's journal beside it.
bool IsWritable(const std::string& aPath)
{
    const fs::path parent = fs::path(aPath).parent_path();
    // SQLite makes the file at the first write, so a missing file needs only its folder.
    const bool fileWritable = access(aPath.c_str(), F_OK) != 0 || access(aPath.c_str(), W_OK) == 0;
    // The folder counts as well as the file, because the journal is created there. A bare file
    // name has an empty parent and means the working directory.
    return fileWritable && access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

// A read-only store may be an empty database, where selecting from prefs would fail; Load asks
// here first.
bool HasPrefsTable(sqlite3* aDb)
{
    Statement find(aDb, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'");
    return find.Prepared() && sqlite3_step(find.Get()) == SQLITE_ROW;
}

// Local time as eight digits, a dash and six digits: 15 characters, well within the buffer. Two
// calls in the same second give the same text, which MoveAside has to allow for.
std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}
} // namespace

Prefs::~Prefs()
{
    Close();
}

Prefs& Prefs::Current()
{
    static Prefs current;
    return current;
}

std::string Prefs::DefaultPath()
{
    // XDG_DATA_HOME comes first, then HOME, then the working directory. An empty XDG_DATA_HOME is
    // not an absolute path, so it falls through to HOME like an unset one.
    fs::path dataHome;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The XDG rules ignore relative settings.
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        dataHome = xdg;
    else if (home != nullptr && *home != '\0')
        dataHome = fs::path(home) / ".local" / "share";
    else
        dataHome = fs::current_path();
    return PathInDataDir((dataHome / "verdalune").string());
}

std::string Prefs::PathInDataDir(const std::string& aDataDir)
{
    return (fs::path(aDataDir) / "prefs.sqlite3").string();
}

bool Prefs::Open(const std::string& aPath)
{
    // Letting go of the old file first means a failed Load leaves _db null, so Save can't write to
    // the store that was open before.
    Close();
    std::string error;
    bool corrupt = false;
    bool foreign = false;
    bool loaded = Load(aPath, error, corrupt, foreign);
    // Only a file judged corrupt is moved; a busy or unreachable one stays in place and the store
    // runs in memory.
    if (!loaded && corrupt)
    {
        MoveAside(aPath, foreign ? "is not this game's store (" + error + ")" : "is corrupt (" + error + ")");
        // Values from before this call must not leak into the fresh store. If the move failed, the
        // second Load meets the same file again, and the store ends up in memory only.
        _values.clear();
        loaded = Load(aPath, error, corrupt, foreign);
    }
    if (loaded && !_readOnly)
        return true;
    if (loaded)
        ReportNotSaved("the save file is read-only", aPath);
    else
        ReportNotSaved("the save file can't be opened or created", aPath + ": " + error);
    return false;
}

void Prefs::ReportNotSaved(const std::string& aReason, const std::string& aDetail)
{
    // Set before the early return, so saving is switched off on each call even though the message
    // appears once. Close resets _readOnly but not _reportedNotSaved, so reopening does not repeat
    // the message.
    _readOnly = true;
    if (_reportedNotSaved)
        return;
    _reportedNotSaved = true;
    EngineLog::Warning("Your progress can't be saved on this device: " + aReason +
                       ". You can keep playing, but what you earn now will be lost when the game closes. (" +
                       aDetail + ")");
}

void Prefs::ReadRow(sqlite3_stmt* aRow, std::map<std::string, Value, std::less<>>& aValues)
{
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(aRow, 0));
    if (keyText == nullptr)
        return;
    // The byte count is asked for after the text, so it measures the UTF-8 form just fetched.
    // Using it instead of a terminator keeps zero bytes inside a key.
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(aRow, 0)));
    // Only our three kinds are read; blobs were not written by us and are left out.
    switch (sqlite3_column_type(aRow, 1))
    {
    case SQLITE_INTEGER:
    {
        const sqlite3_int64 value = sqlite3_column_int64(aRow, 1);
        // Integers outside 32 bits are skipped rather than truncated: 3000000000 exceeds
        // 2147483647, so its key stays missing and GetInt gives the default.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            aValues[key] = static_cast<int>(value);
        break;
    }
    case SQLITE_FLOAT:
        // Save widened the float to a double, which is exact, so narrowing it here returns the
        // same value.
        aValues[key] = static_cast<float>(sqlite3_column_double(aRow, 1));
        break;
    case SQLITE_TEXT:
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(aRow, 1));
        aValues[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(aRow, 1)));
        break;
    }
    case SQLITE_NULL:
        // SQLite keeps a NaN real as NULL; we write no other NULL.
        aValues[key] = std::numeric_limits<float>::quiet_NaN();
        break;
    default:
        break;
    }
}

bool Prefs::Load(const std::string& aPath, std::string& aError, bool& aCorrupt, bool& aForeign)
{
    aCorrupt = false;
    aForeign = false;
    std::error_code fsError;
    const fs::path parent = fs::path(aPath).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, fsError);
    // An existing folder is no error. This return leaves aCorrupt false, so Open does not try to
    // move a file it could not reach.
    if (fsError)
    {
        aError = "cannot create the folder `" + parent.string() + "`: " + fsError.message();
        return false;
    }

    Connection connection;
    int code =
        sqlite3_open_v2(aPath.c_str(), connection.Out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3* db = connection.Get();
    // Ends a load on an SQLite error. Whatever IsTransient does not list is marked corrupt, which
    // makes Open move the file aside.
    auto fail = [&](int aCode, const std::string& aWhat)
    {
        aError = aWhat + ": " + Describe(db, aCode);
        aCorrupt = !IsTransient(aCode);
        return false;
    };
    if (code != SQLITE_OK)
        return fail(code, "opening failed");
    // Waits up to two seconds for another connection's lock before a statement gives up with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);

    {
        // SQLite reads the file lazily, so a file that is no database may open without error and
        // fail only here. An intact one yields a single row, `ok`; otherwise the first row already
        // describes damage and is enough for the message.
        Statement check(db, "PRAGMA quick_check");
        if (!check.Prepared())
            return fail(check.Code(), "checking failed");
        code = sqlite3_step(check.Get());
        if (code != SQLITE_ROW)
            return fail(code, "checking failed");
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok")
        {
            aError = std::string("the check found damage: ") + (verdict != nullptr ? verdict : "no verdict");
            aCorrupt = true;
            return false;
        }
    }
    {
        // Anything but our one table (and its key index) means the file is another program's.
        Statement schema(db, "SELECT name, sql FROM sqlite_master");
        if (!schema.Prepared())
            return fail(schema.Code(), "checking failed");
        // A new or empty file has no schema rows, so the loop body never runs and the file is
        // accepted.
        while ((code = sqlite3_step(schema.Get())) == SQLITE_ROW)
        {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.Get(), 0));
            const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.Get(), 1));
            const std::string_view nameText = name != nullptr ? name : "";
            // The comparison is on exact text, so a prefs table with other columns is foreign too.
            // The index that SQLite makes for the text primary key has no SQL of its own, hence
            // the null test.
            const bool ours =
                (nameText == "prefs" && sql != nullptr && std::string_view(sql) == PrefsTableSql) ||
                (nameText == "sqlite_autoindex_prefs_1" && sql == nullptr);
            if (!ours)
            {
                aError = "it holds `" + std::string(nameText) + "`, which is not part of this game's store";
                aCorrupt = true;
                aForeign = true;
                return false;
            }
        }
        if (code != SQLITE_DONE)
            return fail(code, "checking failed");
    }

    // SQLite may quietly open a write-protected file read-only despite the READWRITE flag, so the
    // connection is asked; IsWritable adds the folder check.
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1 || !IsWritable(aPath);
    if (!readOnly)
    {
        // SQLite records this statement without IF NOT EXISTS, which is the text of PrefsTableSql.
        // Change the two together: if they differ, the next Load takes the store for another
        // program's and Open moves it aside.
        code = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)",
                            nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            return fail(code, "preparing the table failed");
    }

    // Rows are gathered in a local map, so an error halfway through reading leaves _values as it
    // was.
    std::map<std::string, Value, std::less<>> values;
    if (HasPrefsTable(db))
    {
        Statement select(db, "SELECT key, value FROM prefs");
        if (!select.Prepared())
            return fail(select.Code(), "reading failed");
        while ((code = sqlite3_step(select.Get())) == SQLITE_ROW)
            ReadRow(select.Get(), values);
        if (code != SQLITE_DONE)
            return fail(code, "reading failed");
    }

    // A store that can't be written is read and then let go: the game plays on in memory.
    _db = readOnly ? nullptr : connection.Release();
    _readOnly = readOnly;
    _path = aPath;
    // The members change only from _db on, after the last step that can fail.
    _values = std::move(values);
    return true;
}

void Prefs::MoveAside(const std::string& aPath, const std::string& aWhy)
{
    // The Connection inside Load has already closed by now, so the file is renamed while this
    // store holds no handle to it.
    std::string target = aPath + ".corrupt-" + Timestamp();
    std::error_code error;
    // A rename would replace an existing target, so a name already taken gets -2, then -3 and so
    // on, which keeps earlier set-aside files.
    for (int n = 2; fs::exists(target, error); ++n)
        target = aPath + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    // The database goes first: if that fails, the companions stay beside it and the set is not
    // split.
    fs::rename(aPath, target, error);
    if (error)
    {
        EngineLog::Warning("Prefs: the store `" + aPath + "` " + aWhy + " and could not be moved to `" +
                           target + "`: " + error.message());
        return;
    }
    // Companions keep their suffix after the new name, since SQLite finds them by the database's
    // name. A journal left behind could be applied to the new database made at the old path.
    for (const char* companion : Companions)
    {
        std::error_code companionError;
        if (fs::exists(aPath + companion, companionError))
            fs::rename(aPath + companion, target + companion, companionError);
    }
    EngineLog::Warning("Prefs: the store `" + aPath + "` " + aWhy + "; it was moved to `" + target +
                       "` and the game starts from defaults.");
}

void Prefs::Close()
{
    if (_db != nullptr)
        sqlite3_close(_db);
    // _values is left alone, so the getters go on working after a close.
    _db = nullptr;
    _path.clear();
    _readOnly = false;
}

bool Prefs::HasKey(std::string_view aKey) const
{
    // The map's transparent comparator looks up the string_view directly, without building a
    // std::string.
    return _values.find(aKey) != _values.end();
}

int Prefs::GetInt(std::string_view aKey, int aDefault) const
{
    const auto found = _values.find(aKey);
    // Kinds are not converted: after SetFloat of 2.0 the key holds a float, and GetInt returns
    // aDefault.
    return found != _values.end() && std::holds_alternative<int>(found->second) ? std::get<int>(found->second)
                                                                                : aDefault;
}

float Prefs::GetFloat(std::string_view aKey, float aDefault) const
{
    const auto found = _values.find(aKey);
    return found != _values.end() && std::holds_alternative<float>(found->second)
               ? std::get<float>(found->second)
               : aDefault;
}

std::string Prefs::GetString(std::string_view aKey, const std::string& aDefault) const
{
    const auto found = _values.find(aKey);
    return found != _values.end() && std::holds_alternative<std::string>(found->second)
               ? std::get<std::string>(found->second)
               : aDefault;
}

void Prefs::SetInt(std::string_view aKey, int aValue)
{
    // Replaces an earlier value of whatever kind; the file is unchanged until Save.
    _values.insert_or_assign(std::string(aKey), aValue);
}

void Prefs::SetFloat(std::string_view aKey, float aValue)
{
    _values.insert_or_assign(std::string(aKey), aValue);
}

void Prefs::SetString(std::string_view aKey, std::string aValue)
{
    _values.insert_or_assign(std::string(aKey), std::move(aValue));
}

void Prefs::DeleteKey(std::string_view aKey)
{
    const auto found = _values.find(aKey);
    if (found != _values.end())
        _values.erase(found);
}

void Prefs::DeleteAll()
{
    // The file keeps its rows until the next Save, which then leaves the table empty.
    _values.clear();
}

bool Prefs::Save()
{
    // Returns without a warning: memory-only use is normal, and a read-only store has been
    // reported already.
    if (_db == nullptr || _readOnly)
        return false;
    auto fail = [this](int aCode, const char* aWhat)
    {
        // These three codes mean the file can't be written at all, so ReportNotSaved turns further
        // saves off. Other failures, such as a full disk or a lock, leave _db usable and a later
        // Save tries again.
        const int primary = aCode & 0xFF;
        if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN)
        {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            ReportNotSaved("the save file can't be written", _path + ": " + Describe(_db, aCode));
            return false;
        }
        EngineLog::Warning("Prefs: saving `" + _path + "` failed while " + aWhat + ": " +
                           Describe(_db, aCode) + "; the file keeps its previous record.");
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };

    // IMMEDIATE takes the write lock at once, so a competing writer shows up here, after the busy
    // timeout set in Load, before any row is touched.
    int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return fail(code, "starting the transaction");
    // The record is small: it is rewritten whole, so the file always equals what was in memory.
    code = sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return fail(code, "clearing the old record");
    {
        // The inner scope finalizes the insert before COMMIT runs.
        Statement insert(_db, "INSERT INTO prefs (key, value) VALUES (?1, ?2)");
        if (!insert.Prepared())
            return fail(insert.Code(), "preparing the insert");
        for (const auto& [key, value] : _values)
        {
            sqlite3_stmt* statement = insert.Get();
            // SQLITE_STATIC makes SQLite use the map's own bytes without a copy; they must stay
            // unchanged until the step, so nothing in this loop may modify _values.
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            // The value column has no declared type, so SQLite keeps the kind that is bound: 2.0f
            // is stored as a real and ReadRow returns it as a float, not an int.
            if (const int* number = std::get_if<int>(&value))
                sqlite3_bind_int(statement, 2, *number);
            else if (const float* real = std::get_if<float>(&value))
                sqlite3_bind_double(statement, 2, static_cast<double>(*real));
            else
            {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            code = sqlite3_step(statement);
            if (code != SQLITE_DONE)
                return fail(code, ("writing `" + key + "`").c_str());
            // A stepped statement must be reset before it can be bound again. Old bindings survive
            // the reset, but both parameters are bound anew for each entry.
            sqlite3_reset(statement);
        }
    }
    // Until this succeeds the DELETE and the inserts are provisional, and a failure rolls them
    // back to the previous rows.
    code = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return fail(code, "committing");
#ifdef __EMSCRIPTEN__
    // The page's file system lives in memory: the committed file reaches IndexedDB only when the
    // page's loader (app/web/pre.js) syncs it.
    EM_ASM({
        if (Module.verdaluneSyncSave)
            Module.verdaluneSyncSave();
    });
#endif
    return true;
}
} // namespace Platform
