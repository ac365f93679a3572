#include "platform/scene/LiveInstances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace Platform;

namespace
{
struct Probe
{
    char name = '?';
};

// What the list promises, the plain way: order of adding, no duplicates, leaving keeps the order.
struct Reference
{
    std::vector<Probe*> items;
    void Add(Probe* aItem)
    {
        if (std::find(items.begin(), items.end(), aItem) == items.end())
            items.push_back(aItem);
    }
    void Remove(Probe* aItem) { std::erase(items, aItem); }
};

std::string Names(const std::vector<Probe*>& aItems)
{
    std::string names;
    for (const Probe* probe : aItems)
        names += probe->name;
    return names;
}

void Clear(LiveInstances<Probe>& aList)
{
    while (!aList.Items().empty())
        aList.Remove(aList.Items().back());
}
} // namespace

TEST(LiveInstances, KeepsTheOrderOfAddingThroughAddsRemovesAndRepeats)
{
    std::vector<Probe> probes(5);
    for (std::size_t i = 0; i < probes.size(); ++i)
        probes[i].name = static_cast<char>('a' + i);
    // Each step is "+x" (add probe x) or "-x" (remove it); then the names the list holds.
    struct Case
    {
        std::vector<std::string> steps;
        std::string expected;
    };
    const Case cases[] = {
        {{"+a", "+b", "+c"}, "abc"},
        {{"+a", "+b", "+a", "+b", "+c"}, "abc"},             // a repeated add changes nothing
        {{"+a", "+b", "+c", "+d", "-b", "-c", "+e"}, "ade"}, // leaving keeps the rest in order
        {{"-d", "+a", "-d", "+b"}, "ab"},                    // removing what is not there
        {{"+a", "+b", "+c", "-a", "+a", "-c", "+c"}, "bac"}, // back in: at the end
        {{"+a", "+b", "-b", "-a", "+b", "+a"}, "ba"},
    };
    LiveInstances<Probe>& list = LiveInstances<Probe>::Of();
    for (const Case& c : cases)
    {
        for (const std::string& step : c.steps)
        {
            Probe* probe = &probes[static_cast<std::size_t>(step[1] - 'a')];
            if (step[0] == '+')
                list.Add(probe);
            else
                list.Remove(probe);
        }
        EXPECT_EQ(Names(list.Items()), c.expected);
        Clear(list);
    }
}

TEST(LiveInstances, ALongMixOfAddsAndRemovesMatchesAPlainList)
{
    // Enough turnover that the membership table fills with left slots and is rebuilt many times.
    std::vector<Probe> probes(600);
    for (std::size_t i = 0; i < probes.size(); ++i)
        probes[i].name = static_cast<char>('a' + i % 26);
    LiveInstances<Probe>& list = LiveInstances<Probe>::Of();
    Reference reference;
    std::mt19937 random(11);
    for (int step = 0; step < 20000; ++step)
    {
        Probe* probe = &probes[random() % probes.size()];
        if (random() % 3 != 0)
        {
            list.Add(probe);
            reference.Add(probe);
        }
        else
        {
            list.Remove(probe);
            reference.Remove(probe);
        }
        if (step % 997 == 0)
        {
            ASSERT_EQ(list.Items(), reference.items) << "at step " << step;
        }
    }
    EXPECT_EQ(list.Items(), reference.items);
    Clear(list);
    EXPECT_TRUE(list.Items().empty());
}
