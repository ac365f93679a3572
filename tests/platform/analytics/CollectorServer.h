#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

/// A real HTTP collector for the analytics tests, bound to 127.0.0.1 on a free port and served by
/// its own thread. Each request gets the answer its behaviour asks for; every event posted is
/// recorded under its (session, seq), and events seen again (a retried batch) are counted as
/// redeliveries instead of being recorded twice.
class CollectorServer
{
public:
    enum class Behaviour
    {
        Ok,            // reads the batch, answers 200
        ServerError,   // reads the batch, answers 500
        Hang,          // reads the request and never answers (until the client gives up)
        CloseMidAnswer // records the batch, starts a 200 answer and cuts the connection
    };
    /// Chooses the behaviour of the request with this index (0-based).
    using ScriptDelegate = std::function<Behaviour(int aRequest)>;

    struct Event
    {
        std::string session;
        std::int64_t seq = 0;
        std::string body;
    };

    CollectorServer();
    ~CollectorServer();

    void SetScript(ScriptDelegate aScript);
    /// Extra delay before each answer, in milliseconds (0: none).
    void SetLatency(int aMs) { _latencyMs = aMs; }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/collect"; }
    int Requests() const { return _requests; }
    /// Events in the order they were first received.
    std::vector<Event> Events() const;
    /// Events received again after they had been recorded.
    int Redeliveries() const { return _redeliveries; }
    /// Events received again after a batch holding them had been answered 200 in full.
    int RedeliveriesAfterAck() const { return _redeliveriesAfterAck; }
    /// Every header line received, for the API-key checks.
    std::vector<std::string> Headers() const;

private:
    void Serve();
    void Handle(int aClient);
    void Record(const std::string& aBody);

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    std::atomic<int> _redeliveries{0};
    std::atomic<int> _redeliveriesAfterAck{0};
    std::atomic<int> _latencyMs{0};
    mutable std::mutex _mutex;
    ScriptDelegate _script;
    std::vector<Event> _events;
    std::set<std::pair<std::string, std::int64_t>> _seen;
    std::set<std::pair<std::string, std::int64_t>> _acknowledged;
    std::vector<std::string> _headers;
    std::thread _thread;
};
