/*
 * Keeps a queue of text records in SQLite, beside a small key-value table. Open sets up the
 * connection the other calls share through _db, trying the file, then a fresh file, then memory.
 * Enqueue appends and trims in one transaction, Peek reads from the oldest end without removing,
 * and Delete takes out a range of ids, so a reader peeks first and deletes once it is done. On a
 * closed outbox the calls return a failure or an empty result. The class takes no lock of its own.
 */
#include "platform/analytics/AnalyticsOutbox.h"

#include "platform/log/EngineLog.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Platform
{
namespace
{
// Owns one prepared statement for the length of a scope, so the early returns below finalize it
// too. It can't be copied, because two owners would finalize the same handle twice.
class Statement
{
public:
    Statement(sqlite3* aDb, const char* aSql)
    {
        _code = sqlite3_prepare_v2(aDb, aSql, -1, &_statement, nullptr);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }
    // SQLite reports OK with a null statement for SQL that holds no statement, so both are
    // checked.
    bool Prepared() const { return _code == SQLITE_OK && _statement != nullptr; }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _code = SQLITE_OK;
};

// Copies the text at once, since the connection replaces it on later calls. A null handle after a
// failed open means SQLite could not allocate one.
std::string Describe(sqlite3* aDb)
{
    return aDb != nullptr ? sqlite3_errmsg(aDb) : "out of memory";
}

// AUTOINCREMENT never hands out an id again, even after its row is deleted. Ordering by id is
// therefore ordering by age, and a late Delete of an old range can't hit newer records.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT);";
} // namespace

AnalyticsOutbox::~AnalyticsOutbox()
{
    Close();
}

std::string AnalyticsOutbox::PathInDataDir(const std::string& aDataDir)
{
    return (fs::path(aDataDir) / "analytics.sqlite3").string();
}

bool AnalyticsOutbox::Open(const std::string& aPath, std::int64_t aMaxRecords)
{
    Close();
    // A limit of 0 or less becomes 1, so the trim leaves at least the newest record.
    _maxRecords = aMaxRecords > 0 ? aMaxRecords : 1;
    _dropped = 0;
    std::string error;
    if (!aPath.empty())
    {
        if (OpenDatabase(aPath, error))
        {
            _persistent = true;
            return true;
        }
        // A file that is not ours (or damaged) is kept for a look and replaced by a fresh one.
        std::error_code fsError;
        if (fs::exists(aPath, fsError))
        {
            // The clock's tick count gives each moved file its own name, so an earlier one is not
            // overwritten.
            const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
            const std::string aside = aPath + ".corrupt-" + std::to_string(stamp);
            fs::rename(aPath, aside, fsError);
            if (!fsError)
            {
                EngineLog::Warning("[Analytics] The outbox `" + aPath + "` could not be used (" + error +
                                   "); it was moved to `" + aside + "`.");
                // A second failure overwrites the error text, so the warning below tells of the
                // last attempt.
                if (OpenDatabase(aPath, error))
                {
                    _persistent = true;
                    return true;
                }
            }
        }
        EngineLog::Warning("[Analytics] The outbox `" + aPath + "` could not be opened (" + error +
                           "); events are kept in memory only and are lost when the game ends.");
    }
    // An empty path comes straight here without a warning. _persistent is still false from the
    // Close above.
    OpenDatabase(":memory:", error);
    return false;
}

bool AnalyticsOutbox::OpenDatabase(const std::string& aPath, std::string& aError)
{
    if (aPath != ":memory:")
    {
        std::error_code fsError;
        const fs::path parent = fs::path(aPath).parent_path();
        if (!parent.empty())
            fs::create_directories(parent, fsError);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(aPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        // A failed open usually still yields a handle, which carries the error text and has to be
        // closed; hence read first, then close.
        aError = Describe(db);
        sqlite3_close(db);
        return false;
    }
    // Waits up to 200 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db, 200);
    // Set before the setup below, because Exec and Close work on the member.
    _db = db;
    // WAL with normal syncing: a commit is durable once the call returns, against a crash or a
    // kill of the process, without an fsync in every frame.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", aError) || !Exec(kSchema, aError))
    {
        Close();
        return false;
    }
    Statement check(_db, "SELECT count(*) FROM outbox");
    if (!check.Prepared() || sqlite3_step(check.Get()) != SQLITE_ROW)
    {
        aError = Describe(_db);
        Close();
        return false;
    }
    _path = aPath;
    return true;
}

// May be called when already closed. The last error, the limit and the dropped count outlive it.
void AnalyticsOutbox::Close()
{
    if (_db != nullptr)
        sqlite3_close(_db);
    _db = nullptr;
    _path.clear();
    _persistent = false;
}

bool AnalyticsOutbox::Exec(const char* aSql, std::string& aError) const
{
    char* message = nullptr;
    if (sqlite3_exec(_db, aSql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    aError = message != nullptr ? message : Describe(_db);
    // SQLite allocated the message, so its own free must release it; null is accepted.
    sqlite3_free(message);
    return false;
}

std::int64_t AnalyticsOutbox::Enqueue(const std::vector<std::string>& aBodies)
{
    if (_db == nullptr)
    {
        _lastError = "the outbox is not open";
        return -1;
    }
    if (aBodies.empty())
        return 0;
    // IMMEDIATE takes the write lock up front, so a busy database fails here and not halfway
    // through the inserts.
    if (!Exec("BEGIN IMMEDIATE", _lastError))
        return -1;
    auto rollback = [&](const std::string& aWhat)
    {
        // Read before the ROLLBACK, which would replace the connection's error text.
        _lastError = aWhat + ": " + Describe(_db);
        std::string ignored;
        Exec("ROLLBACK", ignored);
        return -1;
    };
    {
        Statement insert(_db, "INSERT INTO outbox (body) VALUES (?)");
        if (!insert.Prepared())
            return rollback("insert");
        for (const std::string& body : aBodies)
        {
            sqlite3_bind_text(insert.Get(), 1, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert.Get()) != SQLITE_DONE)
                return rollback("insert");
            // A statement that has been stepped must be reset before the next body can be bound to
            // it.
            sqlite3_reset(insert.Get());
        }
    }
    std::int64_t dropped = 0;
    {
        // With 5003 rows and a limit of 5000 the inner LIMIT is 3, so the three lowest ids go.
        // Below the limit max() gives 0; a negative LIMIT would mean no limit in SQLite and empty
        // the queue. A call that brings more records than the limit loses its own oldest ones too.
        Statement trim(_db, "DELETE FROM outbox WHERE id IN (SELECT id FROM outbox ORDER BY id "
                            "LIMIT max(0, (SELECT count(*) FROM outbox) - ?))");
        if (!trim.Prepared())
            return rollback("trim");
        sqlite3_bind_int64(trim.Get(), 1, _maxRecords);
        if (sqlite3_step(trim.Get()) != SQLITE_DONE)
            return rollback("trim");
        dropped = sqlite3_changes(_db);
    }
    if (!Exec("COMMIT", _lastError))
        return rollback("commit");
    // Counted only after the commit, so a trim that was rolled back leaves the total alone.
    _dropped += dropped;
    return dropped;
}

std::vector<AnalyticsOutbox::Record> AnalyticsOutbox::Peek(std::size_t aLimit) const
{
    std::vector<Record> records;
    if (_db == nullptr)
        return records;
    Statement select(_db, "SELECT id, body FROM outbox ORDER BY id LIMIT ?");
    if (!select.Prepared())
        return records;
    sqlite3_bind_int64(select.Get(), 1, static_cast<sqlite3_int64>(aLimit));
    while (sqlite3_step(select.Get()) == SQLITE_ROW)
    {
        // The text is fetched before its byte count, so the count belongs to the UTF-8 form.
        // Passing the length keeps bodies with embedded zero bytes whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 1));
        records.push_back({sqlite3_column_int64(select.Get(), 0),
                           std::string(text != nullptr ? text : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(select.Get(), 1)))});
    }
    return records;
}

bool AnalyticsOutbox::Delete(std::int64_t aFirstId, std::int64_t aLastId)
{
    if (_db == nullptr)
    {
        _lastError = "the outbox is not open";
        return false;
    }
    Statement remove(_db, "DELETE FROM outbox WHERE id BETWEEN ? AND ?");
    if (remove.Prepared())
    {
        sqlite3_bind_int64(remove.Get(), 1, aFirstId);
        sqlite3_bind_int64(remove.Get(), 2, aLastId);
        // A range that matches no row also ends in DONE, so deleting the same batch twice
        // succeeds.
        if (sqlite3_step(remove.Get()) == SQLITE_DONE)
            return true;
    }
    _lastError = Describe(_db);
    return false;
}

std::int64_t AnalyticsOutbox::Count() const
{
    if (_db == nullptr)
        return 0;
    Statement count(_db, "SELECT count(*) FROM outbox");
    if (!count.Prepared() || sqlite3_step(count.Get()) != SQLITE_ROW)
        return 0;
    return sqlite3_column_int64(count.Get(), 0);
}

// A missing key, a null value and a failed read all come back as an empty string.
std::string AnalyticsOutbox::GetMeta(const std::string& aKey) const
{
    if (_db == nullptr)
        return {};
    Statement select(_db, "SELECT value FROM meta WHERE key = ?");
    if (!select.Prepared())
        return {};
    sqlite3_bind_text(select.Get(), 1, aKey.data(), static_cast<int>(aKey.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select.Get()) != SQLITE_ROW)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
    return text != nullptr ? text : "";
}

// Replaces the value of an existing key. A failure shows only in the return value; _lastError is
// not touched.
bool AnalyticsOutbox::SetMeta(const std::string& aKey, const std::string& aValue)
{
    if (_db == nullptr)
        return false;
    Statement upsert(_db, "INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)");
    if (!upsert.Prepared())
        return false;
    sqlite3_bind_text(upsert.Get(), 1, aKey.data(), static_cast<int>(aKey.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert.Get(), 2, aValue.data(), static_cast<int>(aValue.size()), SQLITE_TRANSIENT);
    return sqlite3_step(upsert.Get()) == SQLITE_DONE;
}
} // namespace Platform
