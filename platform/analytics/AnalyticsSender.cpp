/*
 * Moves batches from the outbox worker to the endpoint, one at a time. One Poll asks the worker
 * for a batch and a later one posts it; the answer then reaches OnAnswer, which either
 * acknowledges the batch's id range or sets the time of the next try. _inFlight and _nextAttempt
 * are the gates that hold Poll back.
 */
#include "platform/analytics/AnalyticsSender.h"

#include "platform/analytics/HttpClient.h"
#include "platform/analytics/OutboxWorker.h"
#include "platform/log/EngineLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform
{
AnalyticsSender::AnalyticsSender(OutboxWorker& aOutbox, HttpClient& aHttp) : _outbox(aOutbox), _http(aHttp)
{
    SetApiKey("");
}

void AnalyticsSender::SetApiKey(const std::string& aApiKey)
{
    // Rebuilds the whole list, so a new key replaces the former one instead of joining it.
    _headers = {"Content-Type: application/json", "Expect:"};
    if (!aApiKey.empty())
        _headers.push_back("X-Api-Key: " + aApiKey);
}

double AnalyticsSender::RetryDelaySeconds(int aFailures) const
{
    if (aFailures <= 0)
        return 0;
    // With a base of 1 s and a cap of 60 s, failures 1 to 6 wait 1, 2, 4, 8, 16 and 32 s, and the
    // seventh's 64 s is cut to 60. The exponent stops at 30 to keep the power bounded.
    const double delay = _settings.retryBaseSeconds * std::pow(2.0, std::min(aFailures - 1, 30));
    return std::min(delay, _settings.retryCapSeconds);
}

void AnalyticsSender::Poll(Clock::time_point aNow)
{
    if (_inFlight || _settings.endpoint.empty() || aNow < _nextAttempt)
        return;
    std::optional<OutboxWorker::Batch> batch = _outbox.TakeBatch();
    if (!batch)
    {
        _outbox.RequestBatch(_settings.batchSize);
        return;
    }
    const std::int64_t first = batch->firstId;
    const std::int64_t last = batch->lastId;
    const std::size_t count = batch->count;
    // Set before Post, so an answer delivered during that call would clear it and not be
    // overwritten.
    _inFlight = true;
    _http.Post(_settings.endpoint, std::move(batch->body), _headers, _settings.timeoutMs,
               [this, first, last, count](const HttpClient::Response& aResponse)
               {
                   const std::string what = !aResponse.error.empty()
                                                ? aResponse.error
                                                : "HTTP " + std::to_string(aResponse.status);
                   OnAnswer(aResponse.IsSuccess(), what, first, last, count);
               });
}

void AnalyticsSender::OnAnswer(bool aSuccess, const std::string& aWhat, std::int64_t aFirstId,
                               std::int64_t aLastId, std::size_t aCount)
{
    _inFlight = false;
    if (aSuccess)
    {
        _outbox.Acknowledge(aFirstId, aLastId);
        _sent += static_cast<std::int64_t>(aCount);
        if (_failures > 0)
            EngineLog::Info("[Analytics] Sending works again after " + std::to_string(_failures) +
                            " failed tries.");
        _failures = 0;
        _nextAttempt = {};
        return;
    }
    ++_failures;
    ++_failedPosts;
    const double delay = RetryDelaySeconds(_failures);
    // Counted from the answer, not from the post, so a long timeout doesn't use up the delay.
    _nextAttempt =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
    char delayText[32];
    std::snprintf(delayText, sizeof delayText, "%.1f", delay);
    // The first failure of a run warns; the retries that follow only show in the debug log.
    EngineLog::Write(_failures == 1 ? LogSeverity::Warning : LogSeverity::Debug,
                     "[Analytics] Sending " + std::to_string(aCount) + " events to " + _settings.endpoint +
                         " failed (" + aWhat + "); they stay queued, next try in " + delayText + " s.");
}
} // namespace Platform
