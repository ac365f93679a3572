#pragma once

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsSender.h"
#include "platform/analytics/HttpClient.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
/// The pipe both analytics SDK stand-ins write into. A record is queued in memory when it is
/// reported and reaches the outbox with every other record of the frame in one transaction
/// (Commit, run once per frame and at Stop); the sender then posts the outbox to the endpoint.
/// Without an endpoint the records stay in the bounded outbox and are written to the debug log.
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
    /// Commits what is queued, unhooks and closes the outbox.
    void Stop();
    bool IsStarted() const { return _started; }

    /// Sent with every batch; never logged.
    void SetApiKey(std::string aApiKey) { _sender.SetApiKey(std::move(aApiKey)); }

    /// Queues one record: aKind names what it is ("event", "design", ...), aDataJson is a JSON
    /// object. Each record gets this run's session id, the device id, its number in the session
    /// and the time. Returns the record's number (0 when the transport is not started).
    std::int64_t Enqueue(std::string_view aSource, std::string_view aKind, const std::string& aDataJson);
    /// Writes the queued records to the outbox in one transaction.
    void Commit();
    /// Commit, then the sender's and the HTTP client's turn. The frame hook calls it.
    void Update();

    const std::string& SessionId() const { return _sessionId; }
    const std::string& DeviceId() const { return _deviceId; }
    std::size_t PendingCount() const { return _pending.size(); }

    AnalyticsOutbox& Outbox() { return _outbox; }
    AnalyticsSender& Sender() { return _sender; }
    HttpClient& Http() { return _http; }

private:
    AnalyticsOutbox _outbox;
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
