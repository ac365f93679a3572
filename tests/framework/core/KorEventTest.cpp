/*
 * Checks an event that calls its handlers in the order they subscribed. Add returns a handle for
 * Remove, and Raise has to cope with handlers that unsubscribe others or themselves, subscribe
 * more, raise the event again or throw.
 */
#include "framework/core/KorEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Korvane::KorEvent;
using Korvane::KorEventHandle;

TEST(KorEvent, RaisesInSubscriptionOrderUntilRemoved)
{
    KorEvent<int> event;
    std::vector<std::string> calls;
    const KorEventHandle first =
        event.Add([&](int aValue) { calls.push_back("a" + std::to_string(aValue)); });
    event.Add([&](int aValue) { calls.push_back("b" + std::to_string(aValue)); });
    event.Raise(1);
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(KorEvent, EmptyHandlerIsNotSubscribed)
{
    KorEvent<> event;
    // Handle 0 stands for no subscription, which is why other tests can start a handle variable at
    // 0.
    EXPECT_EQ(event.Add(nullptr), 0u);
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_FALSE(event.Remove(0));
    event.Raise();
}

TEST(KorEvent, HandlerRemovedDuringRaiseIsNotCalledAnyMore)
{
    KorEvent<> event;
    std::vector<std::string> calls;
    KorEventHandle second = 0;
    event.Add(
        [&]
        {
            calls.push_back("first");
            event.Remove(second);
        });
    // The first handler captured second by reference, so it reads the handle assigned here.
    second = event.Add([&] { calls.push_back("second"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST(KorEvent, HandlerAddedDuringRaiseRunsFromTheNextRaise)
{
    KorEvent<> event;
    int added = 0;
    int late = 0;
    event.Add(
        [&]
        {
            // Enough subscriptions to move any storage the running handler could live in.
            if (added++ == 0)
                for (int i = 0; i < 64; ++i)
                    event.Add([&] { ++late; });
        });
    event.Raise();
    EXPECT_EQ(late, 0);
    // The counter lets just the first call subscribe, so the second raise runs the 64 new handlers
    // and adds no more: 1 + 64 makes 65.
    event.Raise();
    EXPECT_EQ(late, 64);
    EXPECT_EQ(event.Count(), 65u);
}

TEST(KorEvent, HandlerMayRemoveItselfAndRaiseAgain)
{
    KorEvent<int> event;
    std::vector<int> seen;
    KorEventHandle self = 0;
    self = event.Add(
        [&](int aDepth)
        {
            seen.push_back(aDepth);
            if (aDepth == 0)
            {
                event.Raise(1);
                event.Remove(self);
            }
        });
    // Raise(0) records 0, then the nested Raise(1) records 1 and goes no deeper; after the removal
    // Raise(2) reaches nobody.
    event.Raise(0);
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(KorEvent, ThrowingHandlerLeavesTheEventUsable)
{
    KorEvent<> event;
    int calls = 0;
    event.Add([] { throw std::runtime_error("handler failed"); });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    // Without this the throwing handler would still run first and the counting one would not be
    // reached.
    event.Clear();
    event.Add([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1);
}
