#include "framework/core/KorNodeList.h"
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using CoreTest::HealthNode;
using Korvane::KorNodeList;

namespace
{
struct NodeListTest : ::testing::Test
{
    NodeListTest()
    {
        list.EventNodeAdded.Add(
            [this](HealthNode* aNode)
            { journal.push_back("+" + Name(aNode) + " count " + std::to_string(list.Count())); });
        list.EventNodeRemoved.Add(
            [this](HealthNode* aNode)
            { journal.push_back("-" + Name(aNode) + " count " + std::to_string(list.Count())); });
    }

    std::string Name(const HealthNode* aNode) const { return aNode == &a ? "a" : aNode == &b ? "b" : "c"; }

    KorNodeList<HealthNode> list;
    HealthNode a, b, c;
    std::vector<std::string> journal;
};
} // namespace

TEST_F(NodeListTest, EventsRunBeforeTheChange)
{
    list.Add(&a);
    list.Add(&b);
    list.Remove(&a);
    // Added: not yet counted; removed: still counted.
    EXPECT_EQ(journal, (std::vector<std::string>{"+a count 0", "+b count 1", "-a count 2"}));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], &b);
}

TEST_F(NodeListTest, KeepsInsertionOrderAndAnswersOutOfRangeWithNull)
{
    EXPECT_EQ(list.FirstOrNull(), nullptr);
    EXPECT_EQ(list.LastOrNull(), nullptr);
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.Remove(&b);
    EXPECT_EQ(list.FirstOrNull(), &a);
    EXPECT_EQ(list.LastOrNull(), &c);
    EXPECT_EQ(list[1], &c);
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(list[-1], nullptr);
}

TEST_F(NodeListTest, LockedChangesWaitForTheLastUnlockAndReplayInOrder)
{
    list.Add(&a);
    journal.clear();
    list.Lock();
    list.Lock();
    list.Add(&b);
    list.Remove(&a);
    list.Add(&c);
    EXPECT_TRUE(list.IsLocked());
    list.Unlock();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(list.Count(), 1);
    list.Unlock();
    EXPECT_FALSE(list.IsLocked());
    EXPECT_EQ(journal, (std::vector<std::string>{"+b count 1", "-a count 2", "+c count 1"}));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[1], &c);
}

TEST_F(NodeListTest, ExtraUnlockDoesNotGoBelowZero)
{
    list.Unlock();
    list.Lock();
    EXPECT_TRUE(list.IsLocked());
    list.Add(&a);
    EXPECT_EQ(list.Count(), 0);
    list.Unlock();
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(NodeListTest, ChangesMadeByReplayedHandlersFollowInOrder)
{
    bool once = false;
    list.EventNodeAdded.Add(
        [&](HealthNode* aNode)
        {
            if (aNode != &a || once)
                return;
            once = true;
            // Locks inside the replay: c must come after b, and a's own add must land once.
            list.Lock();
            list.Add(&c);
            list.Unlock();
        });
    list.Lock();
    list.Add(&a);
    list.Add(&b);
    list.Unlock();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], &c);
}
