#pragma once

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/log/EngineLog.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Platform
{
/// The outbox's disk work on a thread of its own, so that a frame never waits on the file: the
/// frame thread queues what is to be stored or deleted and takes batches the worker prepared.
/// The worker owns the SQLite connection after Start; jobs run one at a time in the order they
/// were queued, so a delete queued before a batch request is done before that batch is read.
///
/// The worker writes nothing to the log itself (the log's listeners belong to the frame thread);
/// its warnings wait in TakeLogLines.
class OutboxWorker
{
public:
    /// One batch ready to post: the records [firstId, lastId] as {"events":[...]}.
    struct Batch
    {
        std::int64_t firstId = 0;
        std::int64_t lastId = 0;
        std::size_t count = 0;
        std::string body;
    };

    struct LogLine
    {
        LogSeverity severity = LogSeverity::Info;
        std::string text;
    };

    using OutboxDelegate = std::function<void(AnalyticsOutbox& aOutbox)>;

    OutboxWorker() = default;
    OutboxWorker(const OutboxWorker&) = delete;
    OutboxWorker& operator=(const OutboxWorker&) = delete;
    ~OutboxWorker();

    /// Opens the outbox on the calling thread (see AnalyticsOutbox::Open), then starts the
    /// worker. Without aOwnThread, or where no thread can be had (a browser build without
    /// threads), every job runs on the calling thread when it is queued. Returns false when only
    /// an in-memory outbox could be had.
    bool Start(const std::string& aPath, std::int64_t aMaxRecords, bool aOwnThread = true);
    /// Finishes every queued job (records still to be stored reach the file), then closes.
    void Stop();
    bool IsStarted() const { return _started; }
    bool HasOwnThread() const { return _threaded; }
    bool IsPersistent() const { return _persistent; }

    /// Queues aBodies to be stored in one transaction. aThrough is any number the caller wants
    /// back from StoredThrough once that transaction committed (the last record's sequence).
    /// A transaction that fails is tried again with the next one.
    void Store(std::vector<std::string> aBodies, std::int64_t aThrough);
    /// Asks for the next batch of up to aLimit records (asking again before it is taken changes
    /// nothing). An empty outbox answers once something new is stored.
    void RequestBatch(std::size_t aLimit);
    /// The batch asked for, once the worker built it.
    std::optional<Batch> TakeBatch();
    /// Queues the delete of an acknowledged batch.
    void Acknowledge(std::int64_t aFirstId, std::int64_t aLastId);

    /// Waits until every job queued so far is done.
    void Flush();
    /// Runs aWork with the outbox on the worker's thread and waits for it (start-up, tools, tests).
    void Run(const OutboxDelegate& aWork);

    /// Records held: in the file after the last finished job, plus those queued to be stored.
    std::int64_t Count() const;
    /// The largest aThrough of a committed Store (0 before the first).
    std::int64_t StoredThrough() const;
    std::int64_t MaxRecords() const { return _maxRecords; }
    /// The worker's warnings since the last call, oldest first.
    std::vector<LogLine> TakeLogLines();

private:
    struct Job
    {
        OutboxDelegate work;
        // Records this job stores (0 for other jobs), for Count.
        std::int64_t records = 0;
    };

    void Loop();
    bool HasWork() const;
    /// Runs aJob and notes the outbox's new count.
    void Execute(Job& aJob);
    void RetryUnstored();
    void StoreNow(AnalyticsOutbox& aOutbox, std::vector<std::string> aBodies, std::int64_t aThrough);
    void DeleteNow(AnalyticsOutbox& aOutbox, std::int64_t aFirstId, std::int64_t aLastId);
    void BuildBatch(std::size_t aLimit);
    void Queue(Job aJob);
    void Warn(std::string aText);

    AnalyticsOutbox _outbox;
    std::thread _thread;
    bool _started = false;
    bool _threaded = false;
    bool _persistent = false;
    std::int64_t _maxRecords = 0;

    // Everything below is shared with the worker and guarded by _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::size_t _batchLimit = 0; // 0: no batch asked for
    bool _outboxEmpty = false;   // the last batch read found nothing new
    std::optional<Batch> _ready;
    std::int64_t _stored = 0;
    std::int64_t _queued = 0;
    std::int64_t _unstored = 0; // _retry's size, for Count
    std::int64_t _storedThrough = 0;
    std::vector<LogLine> _logLines;

    // The worker's own: records whose transaction failed, tried again with the next.
    std::vector<std::string> _retry;
    std::int64_t _retryThrough = 0;
};
} // namespace Platform
