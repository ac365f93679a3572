// The game binary itself, headless with the autoplay bot playing, reports its analytics to a
// collector on 127.0.0.1 and is killed with SIGKILL at random moments, over and over, on one data
// folder; then it runs to an end to send what is left.
#include "CollectorServer.h"
#include "FlowFixture.h"

#include "common/ChildProcess.h"
#include "platform/analytics/AnalyticsOutbox.h"

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <random>
#include <set>

namespace
{
using GameAnalyticsCrashTest = FlowTest::FlowFixture;
using EventKey = std::pair<std::string, std::int64_t>; // session, number in the session

// The records in the outbox file, read while no game runs.
std::set<EventKey> StoredEvents(const std::string& aPath)
{
    std::set<EventKey> events;
    Platform::AnalyticsOutbox outbox;
    if (!outbox.Open(aPath, 1000000))
        return events;
    for (const auto& record : outbox.Peek(1000000))
    {
        const nlohmann::json body = nlohmann::json::parse(record.body, nullptr, false);
        if (body.is_object() && body.contains("session") && body.contains("seq"))
            events.emplace(body["session"].get<std::string>(), body["seq"].get<std::int64_t>());
    }
    return events;
}
} // namespace

// Whatever the outbox file held after any kill reaches the collector, each session's events in
// their order from its first without a gap, and none is recorded twice (the collector drops a
// batch it has, as a real one does by the events' ids).
TEST_F(GameAnalyticsCrashTest, EventsStoredBeforeAKillAreDeliveredOnceInOrder)
{
    constexpr int kKills = 100;
    CollectorServer collector;
    collector.SetLatency(1); // widens the window in which a kill finds a batch in flight

    // The shipped game, with the analytics settings pointing at the collector: small batches and
    // short retries, so that posts, answers and deletes happen all the time.
    for (const auto& entry : std::filesystem::directory_iterator(VERDALUNE_SOURCE_DIR "/assets"))
        if (entry.path().filename() != "Verdalune")
            LinkShipped(entry.path().filename().string());
    std::filesystem::create_directories(root / "Verdalune");
    for (const auto& entry : std::filesystem::directory_iterator(VERDALUNE_SOURCE_DIR "/assets/Verdalune"))
        if (entry.path().filename() != "StatsSettings.json")
            std::filesystem::create_symlink(entry.path(), root / "Verdalune" / entry.path().filename());
    nlohmann::json settings =
        nlohmann::json::parse(std::ifstream(VERDALUNE_SOURCE_DIR "/assets/Verdalune/StatsSettings.json"));
    auto& fields = settings["asset"]["fields"];
    fields["endpoint"] = collector.Url();
    fields["batchSize"] = 4;
    fields["retryBaseSeconds"] = 0.02;
    fields["retryCapSeconds"] = 0.1;
    fields["requestTimeoutSeconds"] = 0.5;
    Write("Verdalune/StatsSettings", settings.dump(2));
    const std::filesystem::path data = root / "data";
    const std::string outbox = Platform::AnalyticsOutbox::PathInDataDir(data.string());
    auto game = [&](int aSeed, const std::vector<std::string>& aMore)
    {
        std::vector<std::string> args{VERDALUNE_APP, "--headless",          "--autoplay",
                                      "--seed",      std::to_string(aSeed), "--assets",
                                      root.string(), "--data-dir",          data.string()};
        args.insert(args.end(), aMore.begin(), aMore.end());
        return ChildProcess::Spawn(args, true);
    };

    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> lifetime(0, 2000);
    std::set<EventKey> stored; // seen in the file after a kill
    int kills = 0;
    for (int i = 0; i < kKills; ++i)
    {
        ChildProcess child = game(i, {});
        ASSERT_GT(child.pid, 0) << "the game could not be started";
        // Most runs are killed while they play and report (some time after their first event
        // reached the collector), some while they are still starting. The child's output is read
        // all along, so that it never waits on a full pipe.
        std::string output;
        if (i % 10 != 0)
        {
            const std::size_t before = collector.Events().size();
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (collector.Events().size() == before && std::chrono::steady_clock::now() < end)
                output += child.ReadFor(std::chrono::milliseconds(10));
        }
        output += child.ReadFor(std::chrono::milliseconds(lifetime(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.output);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed) << "run " << i << " ended by itself (status " << status << ")\n" << output;
        ++kills;
        for (const EventKey& event : StoredEvents(outbox))
            stored.insert(event);
    }

    // Runs to an end until the collector has everything stored after a kill (each run reports a
    // few events of its own and sends them too).
    auto missing = [&]
    {
        std::set<EventKey> delivered;
        for (const auto& event : collector.Events())
            delivered.emplace(event.session, event.seq);
        int count = 0;
        for (const EventKey& event : stored)
            count += delivered.count(event) == 0 ? 1 : 0;
        return count;
    };
    for (int run = 0; run < 3 && missing() > 0; ++run)
    {
        std::string output;
        const std::string command = std::string(VERDALUNE_APP) + " --headless --frames 1500 --assets '" +
                                    root.string() + "' --data-dir '" + data.string() + "'";
        ASSERT_EQ(FlowTest::RunChild(command, output), 0) << output;
    }
    EXPECT_EQ(missing(), 0) << "events stored before a kill never reached the collector";

    std::map<std::string, std::vector<std::int64_t>> sessions;
    for (const auto& event : collector.Events())
        sessions[event.session].push_back(event.seq);
    std::size_t events = 0;
    for (const auto& [session, seqs] : sessions)
    {
        events += seqs.size();
        for (std::size_t i = 0; i < seqs.size(); ++i)
            ASSERT_EQ(seqs[i], static_cast<std::int64_t>(i) + 1)
                << "session " << session << ": a gap or a reorder";
    }
    // The game's own reports through its real paths: within a session each level's quarters
    // come once each, in order, after its start.
    std::map<std::string, int> nextQuarter;
    int quarters = 0;
    for (const auto& event : collector.Events())
    {
        const nlohmann::json record = nlohmann::json::parse(event.body);
        if (record["kind"] != "event")
            continue;
        const std::string name = record["data"]["name"];
        if (name == "LevelStarted")
            nextQuarter[event.session] = 25;
        else if (name == "LevelProgress")
        {
            const std::string progress = record["data"]["properties"]["progress"];
            ASSERT_EQ(progress, std::to_string(nextQuarter[event.session])) << "session " << event.session;
            nextQuarter[event.session] += 25;
            ++quarters;
        }
    }
    EXPECT_GT(quarters, 0) << "the autoplayed levels reported their progress";
    EXPECT_EQ(kills, kKills);
    EXPECT_GE(sessions.size(), static_cast<std::size_t>(kKills * 8 / 10)) << "most runs reported something";
    std::printf(
        "[ crash    ] %d kills of the game, %zu sessions, %zu events stored after a kill, %zu delivered "
        "once (%d level quarters), %d posts, %d events posted again (%d of them after an "
        "acknowledged batch), dropped by the collector\n",
        kills, sessions.size(), stored.size(), events, quarters, collector.Requests(),
        collector.Redeliveries(), collector.RedeliveriesAfterAck());
}
