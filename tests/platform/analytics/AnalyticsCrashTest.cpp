#include "AnalyticsTestSupport.h"
#include "CollectorServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <sstream>

extern char** environ;

namespace
{
struct Child
{
    pid_t pid = -1;
    int output = -1;
};

Child Spawn(const std::vector<std::string>& aArgs)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : aArgs)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    child.output = pipeFds[0];
    return child;
}

// Reads what the child prints for aDuration (or until it closes its output); with aFirstLine, only
// until a whole line has come.
std::string ReadFor(int aFd, std::chrono::milliseconds aDuration, bool aFirstLine = false)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + aDuration;
    char buffer[4096];
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
    {
        pollfd fd{aFd, POLLIN, 0};
        const int wait =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count());
        if (::poll(&fd, 1, std::max(wait, 1)) <= 0)
            continue;
        const ssize_t n = ::read(aFd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (aFirstLine && text.find('\n') != std::string::npos)
            break;
    }
    return text;
}
} // namespace

// The probe reports events through the real transport and sender into a collector on 127.0.0.1 and
// is killed with SIGKILL at a random moment, over and over, on the same outbox. Afterwards a drain
// run empties the outbox. Every event the probe had seen committed must have reached the collector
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
        Child child = Spawn({ANALYTICS_PROBE, dir.Path().string(), collector.Url(), "report"});
        ASSERT_GT(child.pid, 0) << "the probe could not be started";
        // Most runs are killed while reporting, some while they are still starting up.
        std::string output;
        if (i % 10 != 0)
            output = ReadFor(child.output, std::chrono::milliseconds(5000), true);
        output += ReadFor(child.output, std::chrono::milliseconds(lifetime(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        output += ReadFor(child.output, std::chrono::milliseconds(0));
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
    Child drain = Spawn({ANALYTICS_PROBE, dir.Path().string(), collector.Url(), "drain"});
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
