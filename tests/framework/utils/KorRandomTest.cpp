/*
 * Checks the random draws and the list helpers, some of which are built on them. The draws share
 * one generator, so tests whose outcome depends on its sequence seed it first, and seeding again
 * with the same number replays that sequence. For the list helpers, a missing element comes back
 * as a null pointer or an empty optional, and a bad index leaves the list as it was.
 */
#include "framework/utils/KorRandom.h"
#include "framework/utils/ListExtension.h"

#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using Korvane::KorRandom;
namespace List = Korvane::ListExtension;

TEST(KorRandom, IntegerRangeEndsAreHalfAsLikely)
{
    Platform::Random::Seed(7);
    int counts[3] = {0, 0, 0};
    constexpr int draws = 40000;
    for (int i = 0; i < draws; ++i)
    {
        const int value = KorRandom::Range(0, 2);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 2);
        ++counts[value];
    }
    // These shares are those of a uniform real from 0 to 2 rounded to the nearest integer: 0 and 2
    // each get a stretch of 0.5, and 1 gets a stretch of 1. Over 40000 draws the standard
    // deviation is at most 0.0025, so 0.02 leaves ample room.
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / double(draws), 0.50, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.25, 0.02);
}

TEST(KorRandom, FloatRangesStayInside)
{
    Platform::Random::Seed(3);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 2000; ++i)
    {
        const float value = KorRandom::Range(-2.0f, 6.0f);
        const float randomness = KorRandom::Randomness(0.5f);
        const float fromVector = KorRandom::Range(Platform::Vector2(10, 11));
        EXPECT_GE(randomness, -0.5f);
        EXPECT_LE(randomness, 0.5f);
        EXPECT_GE(fromVector, 10);
        EXPECT_LE(fromVector, 11);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, -2.0f);
    EXPECT_LE(highest, 6.0f);
    // The width is 8, so a uniform draw lands in the lowest 0.1 once in 80 times; 2000 draws all
    // but surely reach both ends.
    EXPECT_LT(lowest, -1.9f);
    EXPECT_GT(highest, 5.9f);
    EXPECT_EQ(KorRandom::Range(4, 4), 4);
    EXPECT_FLOAT_EQ(KorRandom::Range(2.0f, 2.0f), 2.0f);
}

TEST(ListExtension, EndsAndPops)
{
    std::vector<int> list = {1, 2, 3, 4};
    ASSERT_NE(List::First(list), nullptr);
    EXPECT_EQ(*List::First(list), 1);
    EXPECT_EQ(*List::Last(list), 4);
    EXPECT_EQ(List::PopFirst(list), 1);
    EXPECT_EQ(List::PopLast(list), 4);
    EXPECT_EQ(list, (std::vector<int>{2, 3}));

    for (int index : {-1, 2, 100})
    {
        EXPECT_EQ(List::Pop(list, index), std::nullopt) << index;
        EXPECT_EQ(list, (std::vector<int>{2, 3}));
    }
    EXPECT_EQ(List::Pop(list, 1), 3);
    EXPECT_EQ(list, (std::vector<int>{2}));

    std::vector<int> empty;
    EXPECT_EQ(List::First(empty), nullptr);
    EXPECT_EQ(List::Last(empty), nullptr);
    EXPECT_EQ(List::PopFirst(empty), std::nullopt);
    EXPECT_EQ(List::PopLast(empty), std::nullopt);
    EXPECT_EQ(List::GetRandom(empty), nullptr);
    EXPECT_EQ(List::PopRandom(empty), std::nullopt);
}

TEST(ListExtension, RandomPicksUseTheIntegerRange)
{
    const std::vector<std::string> source = {"a", "b", "c"};
    Platform::Random::Seed(11);
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back(KorRandom::Range(0, 2));
    Platform::Random::Seed(11);
    // Addresses are compared, not texts, so GetRandom must point into the list itself. It must
    // also use up the generator exactly as one Range(0, 2) call does, or the later picks would
    // drift from the expected ones.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(List::GetRandom(source),
                  &source[static_cast<std::size_t>(expected[static_cast<std::size_t>(i)])]);

    std::vector<std::string> list = source;
    // Seeding again makes the pop use the first draw, the one kept in expected[0].
    Platform::Random::Seed(11);
    const std::optional<std::string> popped = List::PopRandom(list);
    ASSERT_TRUE(popped.has_value());
    EXPECT_EQ(*popped, source[static_cast<std::size_t>(expected[0])]);
    EXPECT_EQ(list.size(), 2u);
}

TEST(ListExtension, SwapOnlyValidDistinctIndices)
{
    std::vector<int> list = {1, 2, 3};
    List::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // Equal indices, a negative one and one equal to the size of 3 must each change nothing.
    for (auto [a, b] : {std::pair{1, 1}, std::pair{-1, 0}, std::pair{0, 3}})
    {
        List::Swap(list, a, b);
        EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    }
}

TEST(ListExtension, ShuffleIsAReproduciblePermutation)
{
    Platform::Random::Seed(5);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 300; ++i)
    {
        std::vector<int> list = {0, 1, 2};
        List::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
        seen.insert(list);
    }
    // Three elements have 3 * 2 * 1 = 6 orders, and 300 shuffles are enough for a fair shuffle to
    // show them all.
    EXPECT_EQ(seen.size(), 6u);

    std::vector<int> first = {1, 2, 3, 4, 5, 6};
    std::vector<int> second = first;
    Platform::Random::Seed(9);
    List::Shuffle(first);
    // The first shuffle has moved the generator on, so the second needs the seed set again.
    Platform::Random::Seed(9);
    List::Shuffle(second);
    EXPECT_EQ(first, second);

    std::vector<int> one = {4};
    List::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST(ListExtension, CloneIsIndependent)
{
    std::vector<int> source = {1, 2};
    std::vector<int> copy = List::Clone(source);
    copy.push_back(3);
    EXPECT_EQ(source.size(), 2u);
    EXPECT_EQ(copy, (std::vector<int>{1, 2, 3}));
}
