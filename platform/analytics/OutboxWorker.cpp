/*
 * Keeps the disk work of the analytics outbox off the calling thread: storing, deleting and batch
 * building run as jobs on one worker thread, or directly in the call when there is none. Events go
 * in through Store, come back as one JSON text through RequestBatch and TakeBatch, and are deleted
 * by Acknowledge. While the thread runs, the outbox and the retry list belong to it; the mutex
 * guards the job queue, the counters, the ready batch and the log lines that both sides share.
 * Start opens the outbox before the thread exists, and Stop closes it after the thread has ended.
 */
#include "platform/analytics/OutboxWorker.h"

#include <algorithm>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif
#include <exception>
#include <future>
#include <memory>
#include <system_error>

namespace Platform
{
namespace
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Without pthreads a browser build can't start a std::thread, so Start leaves the work in the
// caller there.
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif
} // namespace

OutboxWorker::~OutboxWorker()
{
    Stop();
}

// Restarts cleanly if already running. The result is what opening the outbox returned; the worker
// starts either way.
bool OutboxWorker::Start(const std::string& aPath, std::int64_t aMaxRecords, bool aOwnThread)
{
    Stop();
    _persistent = _outbox.Open(aPath, aMaxRecords);
    _maxRecords = _outbox.MaxRecords();
    {
        std::lock_guard lock(_mutex);
        _stored = _outbox.Count();
        _queued = 0;
        _unstored = 0;
        _storedThrough = 0;
        _outboxEmpty = false;
        _batchLimit = 0;
        _ready.reset();
        _stopping = false;
    }
    _started = true;
    if (aOwnThread && kThreadsAvailable)
    {
        try
        {
            // Set before the thread exists, because the worker reads it in Execute without the
            // lock.
            _threaded = true;
            _thread = std::thread([this] { Loop(); });
        }
        catch (const std::system_error& e)
        {
            _threaded = false;
            Warn(std::string("[Analytics] The outbox got no thread of its own (") + e.what() +
                 "); its disk work runs in the frame.");
        }
    }
    return _persistent;
}

// Jobs already queued are still carried out, while an open batch request is given up. Records that
// failed to store get their last try before the file closes, on the worker if there is one,
// otherwise here.
void OutboxWorker::Stop()
{
    if (!_started)
        return;
    if (_threaded)
    {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    else
        RetryUnstored();
    _outbox.Close();
    _started = false;
    _threaded = false;
    std::lock_guard lock(_mutex);
    _ready.reset();
    _batchLimit = 0;
    _stored = 0;
}

// Needs the mutex while the worker runs. A batch request counts as work only while no batch waits
// to be taken and the outbox isn't known to be empty; otherwise the worker would spin on a request
// it can't fill.
bool OutboxWorker::HasWork() const
{
    return !_jobs.empty() || (_batchLimit > 0 && !_ready && !_outboxEmpty && !_stopping);
}

void OutboxWorker::Loop()
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Below the frame thread: a worker woken by the frame should take another core, not the
    // frame's (a thread of the same weight, just woken, often preempts the one that woke it).
    setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
#endif
    std::unique_lock lock(_mutex);
    for (;;)
    {
        _wake.wait(lock, [this] { return HasWork() || _stopping; });
        if (!HasWork())
            break; // stopping, and every job is done
        // Covers the time when the lock is released and the job has already left the queue, so
        // that Flush doesn't take an empty queue for finished work.
        _busy = true;
        // Jobs go before batches, so an Acknowledge queued earlier removes its records before the
        // next batch is read and they aren't sent twice.
        if (!_jobs.empty())
        {
            Job job = std::move(_jobs.front());
            _jobs.pop_front();
            lock.unlock();
            Execute(job);
        }
        else
        {
            const std::size_t limit = _batchLimit;
            lock.unlock();
            BuildBatch(limit);
        }
        lock.lock();
        _busy = false;
        if (_jobs.empty())
            _idle.notify_all();
    }
    lock.unlock();
    RetryUnstored();
}

// Runs one job without the lock, then updates the counters under a single lock so that Count stays
// steady. With 10 stored and 3 queued it gives 13; afterwards it is 13 + 0 + 0 if the store
// worked, or 10 + 0 + 3 if it failed. The size of _retry is copied because the mutex doesn't guard
// that list.
void OutboxWorker::Execute(Job& aJob)
{
    aJob.work(_outbox);
    const std::int64_t stored = _outbox.Count();
    std::lock_guard lock(_mutex);
    _stored = stored;
    if (_threaded)
        _queued -= aJob.records;
    _unstored = static_cast<std::int64_t>(_retry.size());
}

void OutboxWorker::RetryUnstored()
{
    // Records whose transaction failed get one more try before the file closes.
    if (_retry.empty())
        return;
    // No new bodies and a mark of 0: StoreNow adds the kept records itself and uses their higher
    // mark.
    Job job{[this](AnalyticsOutbox& aOutbox) { StoreNow(aOutbox, {}, 0); }, 0};
    Execute(job);
}

void OutboxWorker::Queue(Job aJob)
{
    if (!_threaded)
    {
        Execute(aJob);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _queued += aJob.records;
        _jobs.push_back(std::move(aJob));
    }
    _wake.notify_one();
}

void OutboxWorker::Store(std::vector<std::string> aBodies, std::int64_t aThrough)
{
    if (aBodies.empty())
        return;
    const auto records = static_cast<std::int64_t>(aBodies.size());
    Queue({[this, bodies = std::move(aBodies), aThrough](AnalyticsOutbox& aOutbox) mutable
           { StoreNow(aOutbox, std::move(bodies), aThrough); },
           records});
}

void OutboxWorker::StoreNow(AnalyticsOutbox& aOutbox, std::vector<std::string> aBodies, std::int64_t aThrough)
{
    if (!_retry.empty())
    {
        // Earlier failures go in front to keep the order: with a and b kept, a new c is stored as
        // a, b, c.
        aBodies.insert(aBodies.begin(), std::make_move_iterator(_retry.begin()),
                       std::make_move_iterator(_retry.end()));
        _retry.clear();
        aThrough = std::max(aThrough, _retryThrough);
    }
    const std::int64_t dropped = aOutbox.Enqueue(aBodies);
    if (dropped < 0)
    {
        Warn("[Analytics] Storing " + std::to_string(aBodies.size()) + " events failed (" +
             aOutbox.LastError() + "); they are kept in memory and tried again with the next ones.");
        // Kept within the same bound as the outbox, newest first.
        const auto limit = static_cast<std::size_t>(aOutbox.MaxRecords());
        // The oldest are at the front, so with a limit of 3 the records a, b, c, d become b, c, d.
        if (aBodies.size() > limit)
            aBodies.erase(aBodies.begin(), aBodies.end() - static_cast<std::ptrdiff_t>(limit));
        _retry = std::move(aBodies);
        _retryThrough = aThrough;
        return;
    }
    if (dropped > 0)
        Warn("[Analytics] The outbox is full (" + std::to_string(aOutbox.MaxRecords()) +
             " events): dropped the " + std::to_string(dropped) + " oldest, " +
             std::to_string(aOutbox.DroppedCount()) + " in this run.");
    // The mark moves only after a successful store, and never backwards. Clearing _outboxEmpty
    // revives a batch request that found nothing; the worker checks for it again after this job.
    std::lock_guard lock(_mutex);
    _storedThrough = std::max(_storedThrough, aThrough);
    _outboxEmpty = false;
}

void OutboxWorker::Acknowledge(std::int64_t aFirstId, std::int64_t aLastId)
{
    Queue(
        {[this, aFirstId, aLastId](AnalyticsOutbox& aOutbox) { DeleteNow(aOutbox, aFirstId, aLastId); }, 0});
}

void OutboxWorker::DeleteNow(AnalyticsOutbox& aOutbox, std::int64_t aFirstId, std::int64_t aLastId)
{
    if (!aOutbox.Delete(aFirstId, aLastId))
        Warn("[Analytics] Removing sent events from the outbox failed (" + aOutbox.LastError() +
             "); they will be sent again.");
}

void OutboxWorker::RequestBatch(std::size_t aLimit)
{
    // A _batchLimit of 0 stands for no request, so at least 1 is asked for.
    aLimit = std::max<std::size_t>(1, aLimit);
    if (!_threaded)
    {
        if (_started && !_ready && !_outboxEmpty)
            BuildBatch(aLimit);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // One request or one untaken batch at a time; further calls change nothing.
        if (_batchLimit != 0 || _ready)
            return;
        _batchLimit = aLimit;
    }
    _wake.notify_one();
}

void OutboxWorker::BuildBatch(std::size_t aLimit)
{
    const std::vector<AnalyticsOutbox::Record> records = _outbox.Peek(aLimit);
    Batch batch;
    if (!records.empty())
    {
        // 13 is the length of the opening {"events":[ (11) plus the closing ]} (2). Bodies of 10
        // and 20 bytes reserve 13 + 11 + 21 = 45 for a text of 44, as the last one needs no comma.
        std::size_t size = 13;
        for (const auto& record : records)
            size += record.body.size() + 1;
        batch.body.reserve(size);
        batch.body = "{\"events\":[";
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            if (i > 0)
                batch.body += ',';
            batch.body += records[i].body;
        }
        batch.body += "]}";
        batch.firstId = records.front().id;
        batch.lastId = records.back().id;
        batch.count = records.size();
    }
    std::lock_guard lock(_mutex);
    if (records.empty())
    {
        // _batchLimit is left set, so with a thread the request stays open until records are
        // stored. No store can slip in between Peek and this line, since both run on the same
        // thread.
        _outboxEmpty = true;
        return;
    }
    _ready = std::move(batch);
    _batchLimit = 0;
}

std::optional<OutboxWorker::Batch> OutboxWorker::TakeBatch()
{
    std::lock_guard lock(_mutex);
    std::optional<Batch> batch;
    // Swapping leaves _ready empty, which a move wouldn't; a filled _ready would block the next
    // request.
    batch.swap(_ready);
    return batch;
}

void OutboxWorker::Flush()
{
    if (!_threaded)
        return; // without a thread every job is done when it is queued
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

// Runs aWork on the outbox after the jobs queued before it, and returns when it is done. Waiting
// is what makes it valid to capture aWork by reference. An exception from aWork is rethrown here
// by get(). A job must not call this, as the worker would wait for itself.
void OutboxWorker::Run(const OutboxDelegate& aWork)
{
    if (!_threaded)
    {
        aWork(_outbox);
        return;
    }
    // Shared, so that the worker may still hold it while the caller returns.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    Queue({[&aWork, done](AnalyticsOutbox& aOutbox)
           {
               try
               {
                   aWork(aOutbox);
                   done->set_value();
               }
               catch (...)
               {
                   done->set_exception(std::current_exception());
               }
           },
           0});
    finished.get();
}

// Includes records still queued or waiting for another try, using the counters so that the caller
// never touches the outbox.
std::int64_t OutboxWorker::Count() const
{
    std::lock_guard lock(_mutex);
    return _stored + _queued + _unstored;
}

std::int64_t OutboxWorker::StoredThrough() const
{
    std::lock_guard lock(_mutex);
    return _storedThrough;
}

std::vector<OutboxWorker::LogLine> OutboxWorker::TakeLogLines()
{
    std::vector<LogLine> lines;
    std::lock_guard lock(_mutex);
    lines.swap(_logLines);
    return lines;
}

// Collects the line for TakeLogLines instead of logging from the worker. It takes the mutex, so
// the caller must not hold it.
void OutboxWorker::Warn(std::string aText)
{
    std::lock_guard lock(_mutex);
    _logLines.push_back({LogSeverity::Warning, std::move(aText)});
}
} // namespace Platform
