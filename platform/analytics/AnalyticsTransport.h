#pragma once

#include "platform/analytics/AnalyticsSender.h"
#include "platform/analytics/HttpClient.h"
#include "platform/analytics/OutboxWorker.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
/// The pipe both analytics SDK stand-ins write into. A record is queued in memory when it is
/// reported and handed to the outbox's worker with every other record of the frame (Commit, run
/// once per frame), which stores them in one transaction; the sender then posts the outbox to the
/// endpoint. Without an endpoint the records stay in the bounded outbox and are written to the
/// debug log. Flush and Stop wait until everything reported is in the file.
class AnalyticsTransport
{
public:
    struct Settings
    {
        /// The outbox file; empty: kept in memory.
        std::string outboxPath;
        std::int64_t maxRecords = 5000;
        AnalyticsSender::Settings sender;
    };

    AnalyticsTransport();
    AnalyticsTransport(const AnalyticsTransport&) = delete;
    AnalyticsTransport& operator=(const AnalyticsTransport&) = delete;
    ~AnalyticsTransport();

    /// The transport of the run.
    static AnalyticsTransport& Current();

    /// Opens the outbox and hooks Update into the frame loop (after tweens and routines). A
    /// second Start stops the first.
    void Start(const Settings& aSettings);
    /// Stores what is queued, unhooks and closes the outbox.
    void Stop();
    bool IsStarted() const { return _started; }

    /// Sent with every batch; never logged.
    void SetApiKey(const std::string& aApiKey) { _sender.SetApiKey(aApiKey); }

    /// Queues one record: aKind names what it is ("event", "design", ...), aDataJson is a JSON
    /// object. Each record gets this run's session id, the device id, its number in the session
    /// and the time. Returns the record's number (0 when the transport is not started).
    std::int64_t Enqueue(std::string_view aSource, std::string_view aKind, const std::string& aDataJson);
    /// Hands the queued records to the worker, to be stored in one transaction. Does not wait.
    void Commit();
    /// Commit, then waits until every record reported so far is in the outbox (or failed with a
    /// warning). For moments that may be the last the process sees: the game going to the
    /// background, shutting down.
    void Flush();
    /// Commit, the worker's warnings, then the sender's and the HTTP client's turn. The frame
    /// hook calls it.
    void Update();

    const std::string& SessionId() const { return _sessionId; }
    const std::string& DeviceId() const { return _deviceId; }
    /// Records reported and not yet handed to the worker.
    std::size_t PendingCount() const { return _pending.size(); }
    /// The number of the last record of this session known to be in the outbox file.
    std::int64_t StoredSequence() const { return _worker.StoredThrough(); }

    OutboxWorker& Worker() { return _worker; }
    AnalyticsSender& Sender() { return _sender; }
    HttpClient& Http() { return _http; }

private:
    void WriteWorkerLog();

    OutboxWorker _worker;
    AnalyticsSender _sender;
    HttpClient _http;
    Settings _settings;
    std::vector<std::string> _pending;
    std::string _sessionId;
    std::string _deviceId;
    std::int64_t _sequence = 0;
    int _hookId = 0;
    bool _started = false;
};
} // namespace Platform
