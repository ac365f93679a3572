#include "AnalyticsTestSupport.h"
#include "CollectorServer.h"
#include "common/ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <random>
#include <sstream>

// The probe reports events through the real transport and sender into a collector on 127.0.0.1, many
// more a second than the game does, and is killed with SIGKILL at a random moment, over and over,
// on the same outbox (the game itself is killed in tests/game/flow/GameAnalyticsCrashTest). Afterwards a
// drain run empties the outbox. Every event the probe had seen committed must have reached the collector
// exactly once, and each session's events in their order without a gap.
TEST(AnalyticsCrashTest, EventsCommittedBeforeAKillAreDeliveredExactlyOnceInOrder)
{
    constexpr int kKills = 120;
    TempDir dir;
    CollectorServer collector;
    collector.SetLatency(1); // widens the window in which a kill finds a batch in flight
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> lifetime(0, 40);
    std::map<std::string, std::int64_t> committed; // session -> last seq seen committed
    int kills = 0;
    for (int i = 0; i < kKills; ++i)
    {
        ChildProcess child =
            ChildProcess::Spawn({ANALYTICS_PROBE, dir.Path().string(), collector.Url(), "report"});
        ASSERT_GT(child.pid, 0) << "the probe could not be started";
        // Most runs are killed while reporting, some while they are still starting up.
        std::string output;
        if (i % 10 != 0)
            output = child.ReadFor(std::chrono::milliseconds(5000), "\n");
        output += child.ReadFor(std::chrono::milliseconds(lifetime(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        output += child.ReadFor(std::chrono::milliseconds(0));
        ::close(child.output);
        kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;
        // Only whole lines count: a line cut by the kill claims nothing.
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line))
        {
            if (lines.eof())
                break;
            std::istringstream fields(line);
            std::string tag, session;
            std::int64_t seq = 0;
            if (fields >> tag >> session >> seq && tag == "C")
                committed[session] = std::max(committed[session], seq);
        }
    }
    ChildProcess drain =
        ChildProcess::Spawn({ANALYTICS_PROBE, dir.Path().string(), collector.Url(), "drain"});
    int status = 0;
    ::waitpid(drain.pid, &status, 0);
    ::close(drain.output);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the drain run did not empty the outbox";

    std::map<std::string, std::vector<std::int64_t>> delivered;
    for (const auto& event : collector.Events())
        delivered[event.session].push_back(event.seq);
    std::int64_t committedTotal = 0;
    std::int64_t deliveredTotal = 0;
    for (const auto& [session, last] : committed)
    {
        committedTotal += last;
        ASSERT_TRUE(delivered.count(session) != 0)
            << "session " << session << " committed " << last << " events";
        EXPECT_GE(static_cast<std::int64_t>(delivered[session].size()), last) << "session " << session;
    }
    for (const auto& [session, seqs] : delivered)
    {
        deliveredTotal += static_cast<std::int64_t>(seqs.size());
        for (std::size_t i = 0; i < seqs.size(); ++i)
            ASSERT_EQ(seqs[i], static_cast<std::int64_t>(i) + 1)
                << "session " << session << ": a gap or a reorder";
    }
    EXPECT_EQ(kills, kKills);
    EXPECT_GE(committed.size(), static_cast<std::size_t>(kKills * 9 / 10))
        << "most runs got as far as a commit";
    std::printf(
        "[ crash    ] %d kills, %zu sessions, %lld events seen committed, %lld delivered once, %d posts, "
        "%d events posted again (%d of them after an acknowledged batch), dropped by the collector\n",
        kills, committed.size(), static_cast<long long>(committedTotal),
        static_cast<long long>(deliveredTotal), collector.Requests(), collector.Redeliveries(),
        collector.RedeliveriesAfterAck());
}
