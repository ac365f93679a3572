#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{
class OutboxWorker;
class HttpClient;

/// Posts the outbox's oldest records to the collector as one JSON batch at a time,
/// {"events":[...]}, and deletes a batch only after a 2xx answer. A failed post (an error status,
/// no answer, a timeout, a connection cut mid-answer) is retried after a delay that doubles with
/// every failure in a row, up to a cap. Poll does no waiting: it is called once per frame, and the
/// outbox's worker reads, builds and deletes the batches off the frame.
class AnalyticsSender
{
public:
    using Clock = std::chrono::steady_clock;

    struct Settings
    {
        /// Where batches are posted; empty: nothing is sent.
        std::string endpoint;
        std::size_t batchSize = 50;
        double retryBaseSeconds = 1;
        double retryCapSeconds = 60;
        long timeoutMs = 10000;
    };

    AnalyticsSender(OutboxWorker& aOutbox, HttpClient& aHttp);

    void Configure(const Settings& aSettings) { _settings = aSettings; }
    const Settings& GetSettings() const { return _settings; }
    /// Sent as a request header; never written to the log or to a file.
    void SetApiKey(const std::string& aApiKey);

    /// Posts the next batch when none is in flight and the retry delay has passed (asking the
    /// worker for one when it has none ready).
    void Poll(Clock::time_point aNow = Clock::now());

    bool IsSending() const { return _inFlight; }
    int FailuresInRow() const { return _failures; }
    /// The delay before the next try after aFailures failures in a row.
    double RetryDelaySeconds(int aFailures) const;
    std::int64_t SentCount() const { return _sent; }
    std::int64_t FailedPosts() const { return _failedPosts; }

private:
    void OnAnswer(bool aSuccess, const std::string& aWhat, std::int64_t aFirstId, std::int64_t aLastId,
                  std::size_t aCount);

    OutboxWorker& _outbox;
    HttpClient& _http;
    Settings _settings;
    // The request's header lines, the API key among them.
    std::vector<std::string> _headers;
    bool _inFlight = false;
    int _failures = 0;
    Clock::time_point _nextAttempt{};
    std::int64_t _sent = 0;
    std::int64_t _failedPosts = 0;
};
} // namespace Platform
