/*
 * Checks the outbox on its own, with neither worker nor sender around it. Records go in through
 * Enqueue, are read oldest first through Peek, which leaves them in place, and go away either by
 * Delete over an id range or by eviction once the bound given to Open is exceeded.
 */
#include "platform/analytics/AnalyticsOutbox.h"
#include "AnalyticsTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using Platform::AnalyticsOutbox;

namespace
{
std::vector<std::string> Bodies(const AnalyticsOutbox& aOutbox)
{
    std::vector<std::string> bodies;
    for (const auto& record : aOutbox.Peek(1000))
        bodies.push_back(record.body);
    return bodies;
}
} // namespace

TEST(AnalyticsOutboxTest, KeepsRecordsAcrossReopenAndDeletesOnlyTheAcknowledgedRange)
{
    TempDir dir;
    const std::string path = AnalyticsOutbox::PathInDataDir(dir.Path().string());
    {
        // The block closes this outbox before the second one opens the same path, so what is
        // checked below was read back from the file.
        AnalyticsOutbox outbox;
        ASSERT_TRUE(outbox.Open(path, 100));
        EXPECT_TRUE(outbox.IsPersistent());
        EXPECT_EQ(outbox.Enqueue({"{\"a\":1}", "{\"a\":2}"}), 0);
        EXPECT_EQ(outbox.Enqueue({"{\"a\":3}"}), 0);
        EXPECT_TRUE(outbox.SetMeta("device", "d1"));
    }
    AnalyticsOutbox outbox;
    ASSERT_TRUE(outbox.Open(path, 100));
    EXPECT_EQ(Bodies(outbox), (std::vector<std::string>{"{\"a\":1}", "{\"a\":2}", "{\"a\":3}"}));
    EXPECT_EQ(outbox.GetMeta("device"), "d1");
    const auto first = outbox.Peek(2);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(outbox.Delete(first.front().id, first.back().id));
    EXPECT_EQ(Bodies(outbox), (std::vector<std::string>{"{\"a\":3}"}));
}

TEST(AnalyticsOutboxTest, DropsTheOldestFirstWhenFullAndCountsThem)
{
    AnalyticsOutbox outbox;
    outbox.Open("", 3); // in memory
    EXPECT_FALSE(outbox.IsPersistent());
    EXPECT_EQ(outbox.Enqueue({"1", "2"}), 0);
    // Enqueue returns how many records it dropped: two held and three new make five against a
    // bound of three, so 1 and 2 go.
    EXPECT_EQ(outbox.Enqueue({"3", "4", "5"}), 2);
    EXPECT_EQ(Bodies(outbox), (std::vector<std::string>{"3", "4", "5"}));
    // Three held and four new make seven, so four go: 3, 4, 5 and also 6, out of the new commit
    // itself.
    EXPECT_EQ(outbox.Enqueue({"6", "7", "8", "9"}), 4) << "a commit larger than the bound keeps its newest";
    EXPECT_EQ(Bodies(outbox), (std::vector<std::string>{"7", "8", "9"}));
    // The total over the calls: 0 + 2 + 4.
    EXPECT_EQ(outbox.DroppedCount(), 6);
}

TEST(AnalyticsOutboxTest, AFileThatIsNoOutboxIsMovedAsideAndAFreshOneUsed)
{
    TempDir dir;
    const std::string path = dir.File("analytics.sqlite3");
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // looks at it.
    std::ofstream(path) << "this is not a database, just some text that happens to be here";
    LogLines log;
    AnalyticsOutbox outbox;
    EXPECT_TRUE(outbox.Open(path, 10));
    EXPECT_TRUE(outbox.IsPersistent());
    EXPECT_EQ(outbox.Count(), 0);
    EXPECT_EQ(log.Count(Platform::LogSeverity::Warning, "moved to"), 1);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        aside += entry.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
    EXPECT_EQ(aside, 1);
}
