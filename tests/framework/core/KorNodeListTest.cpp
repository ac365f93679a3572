/*
 * Checks that a node list keeps insertion order, raises its events before each change and holds
 * changes back while it is locked. The first tests drive one list by hand and read a journal that
 * its event handlers fill. The later ones turn scripts of short tokens into the same calls on the
 * list and on a plain vector model, then compare counts, membership, order and events. A new rule
 * therefore has to go into the model as well as into the list.
 */
#include "framework/core/KorNodeList.h"
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using CoreTest::HealthNode;
using Korvane::KorNodeList;

namespace
{
struct NodeListTest : ::testing::Test
{
    // The handlers write the count as it stands during the event, which is how the tests can tell
    // that an event runs ahead of its change. They capture this, so they hold only as long as the
    // fixture does.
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
    // Taking out the middle node closes the gap: c moves from index 2 to 1, and index 2, now equal
    // to the count, reads as null.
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
    // Two locks need two unlocks. The first unlock only lowers the depth from 2 to 1, so the
    // journal stays empty and a is still the only node counted.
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
    // The counts trace the replay: b arrives beside a (1), a leaves while a and b are both counted
    // (2), and c arrives beside b (1).
    EXPECT_EQ(journal, (std::vector<std::string>{"+b count 1", "-a count 2", "+c count 1"}));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[1], &c);
}

TEST_F(NodeListTest, ExtraUnlockDoesNotGoBelowZero)
{
    // With no lock held this must do nothing. A depth of -1 would make the Lock below bring it to
    // 0, and the Add would land at once instead of waiting.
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
            // The handler runs before a itself is stored, with b still to be replayed. If the
            // inner Unlock put c in at once, c would come ahead of both.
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

namespace
{
// The order rules of node lists, checked against a plain vector that erases at once: the
// list's holes and squeezing must never show through Count, reads, events or walks.
struct ReferenceList
{
    std::vector<int> nodes;
    std::vector<std::pair<int, bool>> pending; // (node, added)
    int locks = 0;
    std::vector<std::string> events;

    bool Has(int aNode) const { return std::find(nodes.begin(), nodes.end(), aNode) != nodes.end(); }
    void Add(int aNode)
    {
        // While locked, nothing is checked against the nodes yet. In `L -2 +5 -0 +2` over 0..4,
        // node 2 is still present when +2 is called, and dropping it there as a duplicate would
        // lose it; the replay gives 1, 3, 4, 5, 2.
        if (locks > 0)
            pending.emplace_back(aNode, true);
        else if (!Has(aNode))
        {
            events.push_back("+" + std::to_string(aNode));
            nodes.push_back(aNode);
        }
    }
    void Remove(int aNode)
    {
        if (locks > 0)
        {
            pending.emplace_back(aNode, false);
            return;
        }
        // The event is written even when the node is absent, and the list has to match: `-2 -2`
        // logs two removals though the second erases nothing. An add of a node already present
        // logs nothing.
        events.push_back("-" + std::to_string(aNode));
        std::erase(nodes, aNode);
    }
    void Unlock()
    {
        if (locks == 0 || --locks > 0)
            return;
        // Pending is emptied before the replay, so the same changes cannot run again at a later
        // unlock. The depth is already 0 here, so Add and Remove act at once.
        const auto replay = std::exchange(pending, {});
        for (const auto& [node, added] : replay)
            added ? Add(node) : Remove(node);
    }
};

struct OrderCase
{
    const char* name;
    // Tokens: +N / -N add or remove node N; +A..B / -A..B a range in that order (descending when
    // A > B), with an optional :S step; L and U lock and unlock; W/K walks from the last index
    // down and lets every node whose number divides by K leave during its step (F/K the same
    // through ForEachFromLast, G/K that too while the nodes below 20 add others, see Walk);
    // ? compares every index with the reference.
    const char* script;
};

class OrderRules
{
public:
    OrderRules()
    {
        list.EventNodeAdded.Add([this](HealthNode* aNode) { events.push_back("+" + Id(aNode)); });
        list.EventNodeRemoved.Add([this](HealthNode* aNode) { events.push_back("-" + Id(aNode)); });
    }

    void Run(const std::string& aScript)
    {
        std::istringstream tokens(aScript);
        std::string token;
        while (tokens >> token)
        {
            SCOPED_TRACE("at `" + token + "`");
            Step(token);
            // Reads that never squeeze, after every step: holes must not show in them either.
            ASSERT_EQ(list.Count(), static_cast<int>(reference.nodes.size()));
            EXPECT_EQ(list.LastOrNull(), reference.nodes.empty() ? nullptr : &nodes[reference.nodes.back()]);
            for (int i = 0; i < NodeCount; ++i)
                ASSERT_EQ(list.Contains(&nodes[i]), reference.Has(i)) << "node " << i;
        }
        CompareAll();
        EXPECT_EQ(events, reference.events);
    }

    // A step driven by any script; the randomised runs below use it too.
    void Step(const std::string& aToken)
    {
        if (aToken == "L")
        {
            list.Lock();
            ++reference.locks;
        }
        else if (aToken == "U")
        {
            list.Unlock();
            reference.Unlock();
        }
        else if (aToken == "?")
            CompareAll();
        else if (aToken[0] == 'W' || aToken[0] == 'F')
            Walk(std::stoi(aToken.substr(2)), aToken[0] == 'F', false);
        else if (aToken[0] == 'G')
            Walk(std::stoi(aToken.substr(2)), true, true);
        else
            ForRange(aToken.substr(1),
                     [&](int aNode)
                     {
                         if (aToken[0] == '+')
                         {
                             list.Add(&nodes[aNode]);
                             reference.Add(aNode);
                         }
                         else
                         {
                             list.Remove(&nodes[aNode]);
                             reference.Remove(aNode);
                         }
                     });
    }

    // Every id in a script must be below this. The highest one a G walk adds is 21 + 2 * 19 = 59.
    static constexpr int NodeCount = 80;
    KorNodeList<HealthNode> list;
    ReferenceList reference;
    HealthNode nodes[NodeCount];
    std::vector<std::string> events;

private:
    std::string Id(const HealthNode* aNode) const { return std::to_string(aNode - nodes); }

    template <class TVisit>
    static void ForRange(const std::string& aRange, TVisit aVisit)
    {
        // std::stoi stops at the first character that is not part of the number, so the pieces
        // need no exact cut: `0..58:2` gives 0 from the whole text, 58 from `58:2` and a step of
        // 2.
        const std::size_t dots = aRange.find("..");
        const std::size_t colon = aRange.find(':');
        const int from = std::stoi(aRange);
        const int to = dots == std::string::npos ? from : std::stoi(aRange.substr(dots + 2));
        const int step = colon == std::string::npos ? 1 : std::stoi(aRange.substr(colon + 1));
        // A single number has equal ends and runs once. When the first end is the larger, the step
        // is subtracted, so `49..10` goes 49, 48 and on to 10. The step must be above 0 or the
        // loop would not end.
        for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? step : -step)
            aVisit(i);
    }

    // With aSpawn, a visited node below 20 also adds nodes 20 + 2 id and 21 + 2 id: the list
    // grows (and moves its storage) under the walk.
    void Walk(int aLeaveEvery, bool aByForEach, bool aSpawn)
    {
        // Records the order in which the list is walked, then plays the same walk on the model.
        // Node 0 leaves for any divisor, since 0 % K is 0, and K itself must not be 0.
        std::vector<int> seen;
        auto visit = [&](HealthNode& aNode)
        {
            const int id = static_cast<int>(&aNode - nodes);
            seen.push_back(id);
            if (id % aLeaveEvery == 0)
                list.Remove(&aNode);
            if (aSpawn && id < 20)
                for (int spawned : {20 + 2 * id, 21 + 2 * id})
                    list.Add(&nodes[spawned]);
        };
        if (aByForEach)
            list.ForEachFromLast(visit);
        else
            for (int i = list.Count() - 1; i >= 0; --i)
                if (HealthNode* node = list[i])
                    visit(*node);
        std::vector<int> expected;
        // Erasing at i shifts only the nodes after it, which were visited already, and adds go to
        // the back, so the lower indices still name the nodes yet to come. Under a lock the
        // changes wait and the walk sees the whole list.
        for (int i = static_cast<int>(reference.nodes.size()) - 1; i >= 0; --i)
        {
            const int id = reference.nodes[static_cast<std::size_t>(i)];
            expected.push_back(id);
            if (id % aLeaveEvery == 0)
                reference.Remove(id);
            if (aSpawn && id < 20)
                for (int spawned : {20 + 2 * id, 21 + 2 * id})
                    reference.Add(spawned);
        }
        EXPECT_EQ(seen, expected) << "the walk visits every node once, last first";
    }

    void CompareAll() const
    {
        std::vector<int> actual;
        // A null inside the count becomes -1, which is no id, so a hole that shows through fails
        // the comparison.
        for (int i = 0; i < list.Count(); ++i)
            actual.push_back(list[i] != nullptr ? static_cast<int>(list[i] - nodes) : -1);
        EXPECT_EQ(actual, reference.nodes);
        EXPECT_EQ(list.FirstOrNull(), reference.nodes.empty() ? nullptr : &nodes[reference.nodes.front()]);
        EXPECT_EQ(list[list.Count()], nullptr);
    }
};
} // namespace

TEST(NodeListOrderTest, InterleavedChangesMatchAPlainVector)
{
    const OrderCase cases[] = {
        {"adds keep their order", "+0..9 ?"},
        {"removing the front, middle and back", "+0..9 -5 -0 -9 ? -1 ?"},
        {"many removals before any read", "+0..59 -0..58:2 ? -1..59:4 ?"},
        {"removing the last drops the holes below it", "+0..39 -0..38 -39 ? +7 ?"},
        {"a node back in comes last", "+0..19 -3 +3 -0 +0 ?"},
        {"adding twice changes nothing", "+0..3 +2 ? -2 -2 ?"},
        {"removing from the back down", "+0..49 -49..10 ? -0..9 ?"},
        {"churn: out and back in, no reads", "+0..63 -0..31 +0..31 -10..50:3 +10..50:3 ?"},
        {"locked: changes wait and replay in order", "+0..4 L -2 +5 -0 +2 ? U ?"},
        {"nested locks release at the last unlock", "L L +0..3 -1 U ? U ?"},
        {"out and back in while locked", "+0..3 L -1 +1 U ?"},
        {"locked removals of many, replayed into holes", "+0..59 L -0..50 +0..20 U ? -21..40 ?"},
        {"a walk where every other node leaves", "+0..39 W/2 ?"},
        {"a walk where every node leaves", "+0..69 W/1 ? +5 ?"},
        {"a walk over holes left by earlier removals", "+0..59 -0..45:3 W/5 ? W/2 ?"},
        {"a walk while locked leaves nothing until unlocked", "+0..19 L W/1 ? U ?"},
        {"walks between locked and unlocked churn", "+0..39 -2..30:3 L +40..45 -4 W/7 U -40 +2 W/3 ?"},
        {"a walk after many removals and re-adds", "+0..79 -0..79:2 +0..40:4 W/3 -1..79:4 ?"},
        {"ForEachFromLast: every other node leaves", "+0..39 F/2 ?"},
        {"ForEachFromLast over holes, then all leave", "+0..59 -0..45:3 F/5 ? F/1 ?"},
        {"ForEachFromLast while locked", "+0..19 L F/1 ? U ?"},
        {"ForEachFromLast while the list grows under it", "+0..19 G/2 ? -20..59:3 G/3 ?"},
        {"a grown list walked while locked", "+0..9 L G/4 U ?"},
    };
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        OrderRules rules;
        rules.Run(c.script);
    }
}

TEST(NodeListOrderTest, LongRandomSequencesMatchAPlainVector)
{
    for (unsigned seed : {1u, 7u, 42u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::string script;
        for (int i = 0; i < 1500; ++i)
        {
            // Out of 100 picks, 45 add, 40 remove, 4 lock, 6 unlock, 1 walks by index, 1 walks
            // through ForEachFromLast and 3 compare. Unlocks are likelier than locks, so they can
            // reach a list that is not locked and must then change nothing.
            const unsigned pick = random() % 100;
            const std::string node = std::to_string(random() % OrderRules::NodeCount);
            script += pick < 45   ? "+" + node
                      : pick < 85 ? "-" + node
                      : pick < 89 ? std::string("L")
                      : pick < 95 ? std::string("U")
                      : pick < 96 ? "W/" + std::to_string(2 + random() % 5)
                      : pick < 97 ? "F/" + std::to_string(2 + random() % 5)
                                  : std::string("?");
            script += ' ';
        }
        // Opens up to ten locks left over, so waiting changes are replayed before the last
        // comparison; unlocks beyond that do nothing.
        script += "U U U U U U U U U U ?";
        OrderRules rules;
        rules.Run(script);
    }
}
