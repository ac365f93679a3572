/*
 * Turns each report into one JSON text and passes it on: Enqueue appends to _pending, Commit hands
 * that list to the worker, and the sender posts what the worker has stored. Update drives this
 * from the frame hook that Start registers. Before Start, and after Stop, reports are refused with
 * 0.
 */
#include "platform/analytics/AnalyticsTransport.h"

#include "platform/app/FrameHooks.h"
#include "platform/log/EngineLog.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

namespace Platform
{
namespace
{
// Ids are drawn from the OS, not from the game's seeded Random: a replayed seed must not
// replay the analytics ids, and drawing must not shift the game's random sequence.
std::mt19937_64& Engine()
{
    // Two draws of the device fill the upper and lower halves of the 64-bit seed, once, on first
    // use.
    static std::mt19937_64 engine{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                  std::random_device{}()};
    return engine;
}

// Each byte becomes two digits, so 8 bytes give 16 characters; part holds two digits and the
// terminator.
std::string RandomHex(int aBytes)
{
    std::string text;
    char part[3];
    for (int i = 0; i < aBytes; ++i)
    {
        std::snprintf(part, sizeof part, "%02x", static_cast<unsigned>(Engine()() & 0xFFu));
        text += part;
    }
    return text;
}

// Texts from the game may hold anything; invalid UTF-8 is replaced rather than refused.
std::string JsonString(std::string_view aText)
{
    return nlohmann::json(std::string(aText)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

// Members are built in declaration order, so _http does not exist yet when the sender gets its
// reference. This works because the sender's constructor only stores it.
AnalyticsTransport::AnalyticsTransport() : _sender(_worker, _http) {}

AnalyticsTransport::~AnalyticsTransport()
{
    Stop();
}

AnalyticsTransport& AnalyticsTransport::Current()
{
    static AnalyticsTransport transport;
    return transport;
}

void AnalyticsTransport::Start(const Settings& aSettings)
{
    Stop();
    _settings = aSettings;
    _worker.Start(aSettings.outboxPath, aSettings.maxRecords);
    _sender.Configure(aSettings.sender);
    _worker.Run(
        [this](AnalyticsOutbox& aOutbox)
        {
            // The id lives in the outbox's meta table, so a file keeps it from run to run, while
            // an outbox in memory draws a new one each time.
            _deviceId = aOutbox.GetMeta("device");
            if (_deviceId.empty())
            {
                _deviceId = RandomHex(8);
                aOutbox.SetMeta("device", _deviceId);
            }
        });
    _sessionId = std::to_string(std::uniform_int_distribution<std::int64_t>(1, INT64_MAX)(Engine()));
    _sequence = 0;
    _hookId = FrameHooks::Add(FrameStage::Advance, [this] { Update(); });
    _started = true;
    EngineLog::Info("[Analytics] Outbox " +
                    (_worker.IsPersistent() ? "`" + aSettings.outboxPath + "`" : std::string("in memory")) +
                    " holds " + std::to_string(_worker.Count()) + " events; " +
                    (aSettings.sender.endpoint.empty()
                         ? std::string("no endpoint: events are kept, not sent.")
                         : "sending to " + aSettings.sender.endpoint + "."));
}

void AnalyticsTransport::Stop()
{
    if (!_started)
        return;
    // Has to come while the worker still runs, since Commit does nothing without it.
    Commit();
    FrameHooks::Remove(_hookId);
    _hookId = 0;
    // Cancelled before the worker stops, because the callback of an answered post calls into the
    // worker.
    _http.CancelAll();
    _worker.Stop();
    // After the worker's stop, so that warnings from its last work are still written.
    WriteWorkerLog();
    _started = false;
}

std::int64_t AnalyticsTransport::Enqueue(std::string_view aSource, std::string_view aKind,
                                         const std::string& aDataJson)
{
    if (!_started)
        return 0;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Incremented first, so numbers begin at 1 and 0 stays free to mean "not started".
    const std::int64_t sequence = ++_sequence;
    // aDataJson goes in as it is, without a check or escaping, so text that isn't valid JSON would
    // spoil the whole record.
    _pending.push_back("{\"session\":" + JsonString(_sessionId) + ",\"seq\":" + std::to_string(sequence) +
                       ",\"device\":" + JsonString(_deviceId) + ",\"time\":" + std::to_string(now) +
                       ",\"source\":" + JsonString(aSource) + ",\"kind\":" + JsonString(aKind) +
                       ",\"data\":" + aDataJson + "}");
    if (_settings.sender.endpoint.empty())
        EngineLog::Debug("[Analytics] Kept (no endpoint): " + std::string(aSource) + " " +
                         std::string(aKind) + " " + aDataJson);
    return sequence;
}

void AnalyticsTransport::Commit()
{
    if (_pending.empty() || !_worker.IsStarted())
        return;
    _worker.Store(std::move(_pending), _sequence);
    // A moved-from vector has no guaranteed content; clearing it makes it empty for the next
    // frame.
    _pending.clear();
}

void AnalyticsTransport::Flush()
{
    Commit();
    _worker.Flush();
    WriteWorkerLog();
}

void AnalyticsTransport::WriteWorkerLog()
{
    for (const OutboxWorker::LogLine& line : _worker.TakeLogLines())
        EngineLog::Write(line.severity, line.text);
}

// The sender polls before the HTTP client, so a batch posted in this frame is there for the
// client's turn.
void AnalyticsTransport::Update()
{
    Commit();
    WriteWorkerLog();
    _sender.Poll();
    _http.Poll();
}
} // namespace Platform
