#include "platform/analytics/OutboxWorker.h"
#include "AnalyticsTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <thread>

using Platform::AnalyticsOutbox;
using Platform::OutboxWorker;

namespace
{
std::string Body(int aNumber)
{
    return "{\"n\":" + std::to_string(aNumber) + "}";
}

// The batch asked for, waiting up to aSeconds for the worker to build it.
std::optional<OutboxWorker::Batch> AwaitBatch(OutboxWorker& aWorker, std::size_t aLimit, double aSeconds = 5)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
    for (;;)
    {
        aWorker.RequestBatch(aLimit);
        if (auto batch = aWorker.TakeBatch())
            return batch;
        if (std::chrono::steady_clock::now() > end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

std::vector<int> Numbers(const std::string& aBatchBody)
{
    std::vector<int> numbers;
    const nlohmann::json batch = nlohmann::json::parse(aBatchBody);
    for (const auto& event : batch.at("events"))
        numbers.push_back(event["n"].get<int>());
    return numbers;
}

std::vector<std::string> FileBodies(const std::string& aPath)
{
    AnalyticsOutbox outbox;
    outbox.Open(aPath, 1000000);
    std::vector<std::string> bodies;
    for (const auto& record : outbox.Peek(1000000))
        bodies.push_back(record.body);
    return bodies;
}
} // namespace

class OutboxWorkerModeTest : public ::testing::TestWithParam<bool>
{
};

// The frame side stores, takes and acknowledges batches while the worker reads and deletes: every
// record comes out once, in the order it was stored, and an acknowledged batch is gone before the
// next is read. Run with the worker's own thread and with every job done where it is asked for.
TEST_P(OutboxWorkerModeTest, EveryRecordComesOutOnceInOrderWhileStoresAndAcknowledgementsInterleave)
{
    TempDir dir;
    OutboxWorker worker;
    ASSERT_TRUE(worker.Start(dir.File("analytics.sqlite3"), 100000, GetParam()));
    EXPECT_EQ(worker.HasOwnThread(), GetParam());
    std::mt19937 random(7);
    int stored = 0;
    std::vector<int> seen;
    for (int frame = 0; frame < 400; ++frame)
    {
        std::vector<std::string> bodies;
        for (int i = 1 + static_cast<int>(random() % 3); i > 0; --i)
            bodies.push_back(Body(++stored));
        worker.Store(std::move(bodies), stored);
        worker.RequestBatch(7);
        if (auto batch = worker.TakeBatch())
        {
            const std::vector<int> numbers = Numbers(batch->body);
            ASSERT_EQ(numbers.size(), batch->count);
            ASSERT_LE(batch->count, 7u);
            seen.insert(seen.end(), numbers.begin(), numbers.end());
            worker.Acknowledge(batch->firstId, batch->lastId);
        }
    }
    // Drain by count, not by a quiet spell: a worker at low priority on a busy machine can take
    // longer than any short wait to build its next batch.
    while (static_cast<int>(seen.size()) < stored)
    {
        const auto batch = AwaitBatch(worker, 50, 30);
        ASSERT_TRUE(batch.has_value()) << "no batch within 30 s with "
                                       << stored - static_cast<int>(seen.size()) << " records still to come";
        const std::vector<int> numbers = Numbers(batch->body);
        seen.insert(seen.end(), numbers.begin(), numbers.end());
        worker.Acknowledge(batch->firstId, batch->lastId);
    }
    worker.Flush();
    ASSERT_EQ(static_cast<int>(seen.size()), stored);
    for (int i = 0; i < stored; ++i)
        ASSERT_EQ(seen[static_cast<std::size_t>(i)], i + 1) << "a record read twice, skipped or out of order";
    EXPECT_EQ(worker.Count(), 0);
    EXPECT_EQ(worker.StoredThrough(), stored);

    // An empty outbox answers once something new is stored, not before.
    worker.RequestBatch(50);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(worker.TakeBatch().has_value());
    worker.Store({Body(stored + 1)}, stored + 1);
    const auto late = AwaitBatch(worker, 50);
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(Numbers(late->body), std::vector<int>{stored + 1});
    EXPECT_TRUE(worker.TakeLogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, OutboxWorkerModeTest, ::testing::Values(true, false),
                         [](const auto& aInfo) { return aInfo.param ? "OwnThread" : "Inline"; });

// A run that ends right after reporting loses nothing: Stop stores what is still queued.
TEST(OutboxWorkerTest, StopStoresEverythingStillQueued)
{
    TempDir dir;
    const std::string path = dir.File("analytics.sqlite3");
    {
        OutboxWorker worker;
        worker.Start(path, 100000);
        for (int i = 1; i <= 300; ++i)
            worker.Store({Body(i)}, i);
        EXPECT_EQ(worker.Count(), 300) << "queued records count as held";
        worker.Stop();
    }
    const std::vector<std::string> bodies = FileBodies(path);
    ASSERT_EQ(bodies.size(), 300u);
    EXPECT_EQ(bodies.front(), Body(1));
    EXPECT_EQ(bodies.back(), Body(300));
}

// While another program holds the file's write lock a transaction fails: its records stay held
// (counted, not claimed as stored), the failure waits for the frame's log, and the records go in
// ahead of the next ones once the file can be written again.
TEST(OutboxWorkerTest, AFailedStoreIsKeptAndGoesInAheadOfTheNextOne)
{
    TempDir dir;
    const std::string path = dir.File("analytics.sqlite3");
    OutboxWorker worker;
    worker.Start(path, 100000);
    worker.Store({Body(1)}, 1);
    worker.Flush();

    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    worker.Store({Body(2), Body(3)}, 3);
    worker.Flush();
    const auto lines = worker.TakeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].severity, Platform::LogSeverity::Warning);
    EXPECT_NE(lines[0].text.find("Storing 2 events failed"), std::string::npos) << lines[0].text;
    EXPECT_EQ(worker.Count(), 3);
    EXPECT_EQ(worker.StoredThrough(), 1);

    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    worker.Store({Body(4)}, 4);
    worker.Flush();
    EXPECT_EQ(worker.StoredThrough(), 4);
    std::vector<std::string> bodies;
    worker.Run(
        [&](AnalyticsOutbox& aOutbox)
        {
            for (const auto& record : aOutbox.Peek(10))
                bodies.push_back(record.body);
        });
    EXPECT_EQ(bodies, (std::vector<std::string>{Body(1), Body(2), Body(3), Body(4)}));
    EXPECT_TRUE(worker.TakeLogLines().empty());
}
