/*
 * Runs the whole sending path against a real local HTTP server: events are enqueued on a
 * transport, kept in its outbox, posted in batches by the sender and removed once acknowledged.
 * The tests play the game loop, with Pump calling Update frame after frame while the collector
 * answers on its own thread, so results are polled for under a time limit. Delivery and order are
 * judged by the events' sequence numbers, which count from 1.
 */
#include "AnalyticsTestSupport.h"
#include "CollectorServer.h"
#include "platform/analytics/AnalyticsTransport.h"
#include "platform/analytics/EventAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

using Behaviour = CollectorServer::Behaviour;
using Clock = std::chrono::steady_clock;
using Platform::AnalyticsTransport;
using Platform::LogSeverity;

namespace
{
// Short times keep the failure cases quick: three hanging posts cost roughly 3 x 300 ms of timeout
// plus delays of 20, 40 and 80 ms, about a second. Batches of 50 make the 120 events of the
// failure test need several posts.
AnalyticsTransport::Settings FastSettings(const std::string& aOutbox, const std::string& aEndpoint)
{
    AnalyticsTransport::Settings settings;
    settings.outboxPath = aOutbox;
    settings.maxRecords = 10000;
    settings.sender.endpoint = aEndpoint;
    settings.sender.batchSize = 50;
    settings.sender.retryBaseSeconds = 0.02;
    settings.sender.retryCapSeconds = 0.1;
    settings.sender.timeoutMs = 300;
    return settings;
}

// A URL on 127.0.0.1 where nothing listens: a port that was free a moment ago.
std::string RefusingUrl()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to pick a free one. getsockname then reads which it was, and
    // closing the socket leaves that port without a listener, so a connection is refused at once
    // instead of timing out.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/collect";
}

// Runs frames (1 ms apart) until aDone or aSeconds; returns the longest time the transport's
// frame (handing records over, the sender and the HTTP client) took.
template <class F>
Clock::duration Pump(AnalyticsTransport& aTransport, F aDone, double aSeconds)
{
    Clock::duration longest{};
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(aSeconds));
    // Running out of time is not reported here: the caller's own expectations afterwards have to
    // notice that aDone was not reached.
    while (!aDone() && Clock::now() < end)
    {
        const auto start = Clock::now();
        aTransport.Update();
        // Measured before the sleep, so the 1 ms pause between frames does not count.
        longest = std::max(longest, Clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return longest;
}

// The payload's i counts from 0 and is independent of the sequence number: 120 events carry i from
// 0 to 119 and seq from 1 to 120.
void Report(AnalyticsTransport& aTransport, int aCount)
{
    for (int i = 0; i < aCount; ++i)
        aTransport.Enqueue("test", "event", "{\"i\":" + std::to_string(i) + "}");
    aTransport.Flush();
}

std::vector<std::int64_t> Seqs(const std::vector<CollectorServer::Event>& aEvents)
{
    std::vector<std::int64_t> seqs;
    for (const auto& event : aEvents)
        seqs.push_back(event.seq);
    return seqs;
}

// The sequence numbers a gapless, ordered, duplicate-free delivery of aLast events must show;
// comparing whole vectors catches all three kinds of error at once.
std::vector<std::int64_t> OneTo(std::int64_t aLast)
{
    std::vector<std::int64_t> seqs;
    for (std::int64_t i = 1; i <= aLast; ++i)
        seqs.push_back(i);
    return seqs;
}
} // namespace

struct FailureCase
{
    const char* name;
    Behaviour behaviour;
    bool refuse; // no server at all
};

class SenderFailureTest : public ::testing::TestWithParam<FailureCase>
{
};

// The collector fails the first three posts in the case's way, then takes them: every event
// arrives once, in order, the outbox ends empty, and no frame waited on the network.
TEST_P(SenderFailureTest, RetriesUntilEveryEventIsDeliveredOnceAndInOrder)
{
    const FailureCase& failure = GetParam();
    TempDir dir;
    CollectorServer collector;
    // Called on the collector's thread with the 0-based index, so requests 0, 1 and 2 fail and
    // request 3 is the first to succeed. The refused case carries Ok here, since its failures come
    // from the dead port and not from the collector.
    collector.SetScript([&](int aRequest) { return aRequest < 3 ? failure.behaviour : Behaviour::Ok; });
    // Declared before the transport and so destroyed after it, which keeps the listener in place
    // while the transport shuts down.
    LogLines log;
    AnalyticsTransport transport;
    transport.Start(
        FastSettings(dir.File("analytics.sqlite3"), failure.refuse ? RefusingUrl() : collector.Url()));
    Report(transport, 120);
    if (failure.refuse)
    {
        // Three refused posts stand in for the three scripted failures, so the expectations below
        // hold for this case too.
        Pump(
            transport, [&] { return transport.Sender().FailuresInRow() >= 3; }, 5);
        EXPECT_EQ(transport.Worker().Count(), 120) << "nothing is lost while nobody answers";
        // Points the running sender at the live collector. The outbox path can stay empty because
        // just the sender part of the settings is handed over.
        transport.Sender().Configure(FastSettings("", collector.Url()).sender);
    }
    const auto longest = Pump(
        transport, [&] { return transport.Worker().Count() == 0 && !transport.Sender().IsSending(); }, 20);

    EXPECT_EQ(transport.Worker().Count(), 0);
    // In the CloseMidAnswer case the collector has already recorded a batch when the client sees a
    // failure. The resent events count as redeliveries there and do not show up twice in this
    // list.
    EXPECT_EQ(Seqs(collector.Events()), OneTo(120));
    EXPECT_GE(transport.Sender().FailedPosts(), 3);
    EXPECT_EQ(transport.Sender().SentCount(), 120);
    EXPECT_EQ(log.Count(LogSeverity::Warning, "failed ("), 1)
        << "the first failure warns, the retries do not";
    EXPECT_EQ(log.Count(LogSeverity::Info, "Sending works again"), 1);
    EXPECT_EQ(collector.RedeliveriesAfterAck(), 0) << "an acknowledged batch is never sent again";
    // A sender that waited for an answer would take the hang or the timeout (300 ms) in one frame.
    const double longestMs = std::chrono::duration<double, std::milli>(longest).count();
    EXPECT_LT(longestMs, 50.0);
    std::printf("[ sender   ] %s: %lld posts failed, longest sender frame %.3f ms\n", failure.name,
                static_cast<long long>(transport.Sender().FailedPosts()), longestMs);
}

INSTANTIATE_TEST_SUITE_P(Cases, SenderFailureTest,
                         ::testing::Values(FailureCase{"ServerError", Behaviour::ServerError, false},
                                           FailureCase{"Hang", Behaviour::Hang, false},
                                           FailureCase{"CloseMidAnswer", Behaviour::CloseMidAnswer, false},
                                           FailureCase{"Refused", Behaviour::Ok, true}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(AnalyticsSenderTest, TheRetryDelayDoublesUpToItsCap)
{
    Platform::OutboxWorker outbox;
    Platform::HttpClient http;
    Platform::AnalyticsSender sender(outbox, http);
    Platform::AnalyticsSender::Settings settings;
    settings.retryBaseSeconds = 1;
    settings.retryCapSeconds = 10;
    sender.Configure(settings);
    // The delay is base x 2^(failures - 1), cut at the cap: 4 failures give 8 s, 5 would give 16 s
    // and are held at 10 s. 40 failures check that a long outage stays at the cap, and 0 means no
    // wait.
    const std::pair<int, double> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 10}, {40, 10}};
    for (const auto& [failures, delay] : cases)
        EXPECT_DOUBLE_EQ(sender.RetryDelaySeconds(failures), delay) << failures << " failures";
}

TEST(AnalyticsSenderTest, WithoutAnEndpointEventsStayInTheBoundedOutboxAndInTheDebugLog)
{
    TempDir dir;
    LogLines log;
    AnalyticsTransport transport;
    auto settings = FastSettings(dir.File("analytics.sqlite3"), "");
    settings.maxRecords = 5;
    transport.Start(settings);
    Report(transport, 8);
    // The condition stays false on purpose: with no endpoint there is no delivery to wait for, so
    // this simply runs frames for 50 ms.
    Pump(
        transport, [] { return false; }, 0.05);
    EXPECT_EQ(transport.Worker().Count(), 5);
    // All eight events are logged, including the three that the bound of five then pushes out.
    EXPECT_EQ(log.Count(LogSeverity::Debug, "Kept (no endpoint)"), 8);
    EXPECT_EQ(log.Count(LogSeverity::Warning, "dropped the 3 oldest"), 1);
    std::string oldest;
    transport.Worker().Run([&](Platform::AnalyticsOutbox& aOutbox)
                           { oldest = aOutbox.Peek(1).front().body; });
    // Events 1 to 3 were dropped, so 4 is now the oldest. The comma after it makes the match cover
    // the whole number.
    EXPECT_NE(oldest.find("\"seq\":4,"), std::string::npos) << oldest;
}

TEST(AnalyticsSenderTest, TheApiKeyReachesTheCollectorButNoLogLineAndNoFile)
{
    const std::string key = "key-5f1d9c77a0b34e2e";
    TempDir dir;
    CollectorServer collector;
    // Failing the first post takes the key through the failure and retry path as well, where a log
    // line about the request could give it away.
    collector.SetScript([](int aRequest) { return aRequest == 0 ? Behaviour::ServerError : Behaviour::Ok; });
    LogLines log;
    // The SDK singleton reports through this shared transport, not through a local one, so the
    // test has to reset the SDK and stop the transport itself before it ends.
    AnalyticsTransport& transport = AnalyticsTransport::Current();
    transport.Start(FastSettings(dir.File("analytics.sqlite3"), collector.Url()));
    auto& sdk = Platform::EventAnalyticsSdk::Instance();
    sdk.SetLogging(true);
    sdk.Initialize(key);
    sdk.LogEvent("LevelStarted", {{"level", "3"}});
    sdk.SetUserPropertyOnce("cohort", "b");
    // Two events are due: the logged one and the one that setting the user property produces.
    Pump(
        transport, [&] { return collector.Events().size() == 2; }, 5);
    sdk.Reset();
    transport.Stop();

    ASSERT_EQ(collector.Events().size(), 2u);
    const auto headers = collector.Headers();
    EXPECT_NE(std::find(headers.begin(), headers.end(), "X-Api-Key: " + key), headers.end());
    EXPECT_FALSE(log.AnyContains(key));
    // Searched after Stop, when the transport has finished with its files; the search takes in
    // whatever else lies in the folder beside the database.
    EXPECT_EQ(dir.AllBytes().find(key), std::string::npos);
    try
    {
        sdk.Initialize("");
        ADD_FAILURE() << "an empty key is refused";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("no API key"), std::string::npos);
    }
}
