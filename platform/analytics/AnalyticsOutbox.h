#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace Platform
{
/// The durable queue of analytics records between the SDK stand-ins and the sender: a SQLite file
/// of its own in the data directory. Records reach the file only through Enqueue, one transaction
/// per call, so a kill leaves either none or all of one call's records. The queue is bounded: when
/// a commit would exceed the limit, the oldest records are dropped first and counted.
///
/// Opened with an empty path (or when the file can't be used) it keeps its records in memory.
/// Only Open writes to the log; the other calls leave what failed in LastError, for the thread
/// that owns the outbox to report.
class AnalyticsOutbox
{
public:
    struct Record
    {
        std::int64_t id = 0;
        std::string body;
    };

    AnalyticsOutbox() = default;
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;
    ~AnalyticsOutbox();

    /// "<data dir>/analytics.sqlite3".
    static std::string PathInDataDir(const std::string& aDataDir);

    /// Opens (or creates) the file; a file that is no outbox of ours is moved aside with a warning.
    /// Returns false, with a warning, when only the in-memory queue could be had.
    bool Open(const std::string& aPath, std::int64_t aMaxRecords);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    bool IsPersistent() const { return _persistent; }

    /// Appends aBodies in one transaction and trims the queue to its limit. Returns how many old
    /// records were dropped to make room (-1 when the commit failed: nothing was added).
    std::int64_t Enqueue(const std::vector<std::string>& aBodies);
    /// Up to aLimit records, oldest first.
    std::vector<Record> Peek(std::size_t aLimit) const;
    /// Deletes the records with ids in [aFirstId, aLastId] (one acknowledged batch).
    bool Delete(std::int64_t aFirstId, std::int64_t aLastId);
    /// What the last failed Enqueue or Delete ran into.
    const std::string& LastError() const { return _lastError; }
    std::int64_t Count() const;
    std::int64_t MaxRecords() const { return _maxRecords; }
    /// Records dropped because the queue was full, since Open.
    std::int64_t DroppedCount() const { return _dropped; }

    /// A value kept beside the queue (the device id); empty when missing.
    std::string GetMeta(const std::string& aKey) const;
    bool SetMeta(const std::string& aKey, const std::string& aValue);

private:
    bool OpenDatabase(const std::string& aPath, std::string& aError);
    bool Exec(const char* aSql, std::string& aError) const;

    sqlite3* _db = nullptr;
    std::string _path;
    std::string _lastError;
    bool _persistent = false;
    std::int64_t _maxRecords = 0;
    std::int64_t _dropped = 0;
};
} // namespace Platform
