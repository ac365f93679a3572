// The autoplay bot's look for dry ground, spread over frames: the same pick whatever the budgets.
#include "game/flow/autoplay/DryGroundSearch.h"

#include "game/flow/autoplay/RouteGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using Platform::Vector3;
using Verdalune::DryGroundSearch;
using Verdalune::RouteGrid;

namespace
{
// A 128-texel mask over ground 32 units a side, sampled every 4 texels (a 32 × 32 sample grid,
// one sample a unit), with a rock in the middle and some ground wet at random.
class DryGroundSearchTest : public ::testing::Test
{
protected:
    static constexpr int kResolution = 128;
    static constexpr int kStep = 4;
    static constexpr float kHalf = 16;

    DryGroundSearchTest() : grid(kHalf, 1)
    {
        grid.Build(
            [](float aX, float aZ)
            { return std::abs(aX) < 3 && std::abs(aZ) < 3 ? RouteGrid::Cell::Solid : RouteGrid::Cell::Free; },
            0.5f, 0.5f);
        std::mt19937 random(4);
        dry.assign(kResolution * kResolution, false);
        for (std::size_t i = 0; i < dry.size(); ++i)
            dry[i] = random() % 5 == 0;
    }

    DryGroundSearch::DryDelegate IsDry()
    {
        return [this](int aPixel)
        {
            ++looked;
            return dry[static_cast<std::size_t>(aPixel)];
        };
    }
    static DryGroundSearch::TexelDelegate ToWorld()
    {
        return [](int aPx, int aPy)
        {
            const float texel = 2 * kHalf / kResolution;
            return Vector3(kHalf - texel * static_cast<float>(aPx), 0,
                           kHalf - texel * static_cast<float>(aPy));
        };
    }

    // Runs a search to its end with aBudget samples a step; the steps it took.
    int Search(DryGroundSearch& aSearch, const Vector3& aFrom, float aHeading, int aBudget)
    {
        aSearch.Begin(aFrom, aHeading, 4, kResolution, kStep);
        int steps = 0;
        bool done = false;
        while (!done)
        {
            looked = 0;
            done = aSearch.Step(aBudget, IsDry(), ToWorld(), grid);
            EXPECT_LE(looked, aBudget);
            ++steps;
        }
        EXPECT_FALSE(aSearch.IsSearching());
        return steps;
    }

    RouteGrid grid;
    std::vector<bool> dry;
    int looked = 0;
};

TEST_F(DryGroundSearchTest, PicksTheSameSampleWhateverTheBudgetAndNeverAnUnfitOne)
{
    struct Start
    {
        Vector3 from;
        float heading;
    };
    const Start starts[] = {{{0, 0, 6}, 0}, {{0, 0, 6}, 180}, {{-10, 0.5f, -12}, 45}, {{14, 0, 0}, -90}};
    for (const Start& start : starts)
    {
        DryGroundSearch whole;
        EXPECT_EQ(Search(whole, start.from, start.heading, 1 << 20), 1);
        ASSERT_GE(whole.Pixel(), 0);
        const Vector3 point = whole.Point();
        EXPECT_TRUE(dry[static_cast<std::size_t>(whole.Pixel())]);
        EXPECT_TRUE(grid.IsWalkable(point));
        EXPECT_GE(glm::distance(start.from, point), 4.0f);
        for (const int budget : {1, 7, 64, 1000})
        {
            DryGroundSearch sliced;
            const int steps = Search(sliced, start.from, start.heading, budget);
            EXPECT_EQ(steps, (32 * 32 + budget - 1) / budget);
            EXPECT_EQ(sliced.Pixel(), whole.Pixel()) << "budget " << budget;
        }
    }
}

// Ahead beats behind: walking towards +z, dry ground 5.5 units ahead is taken over dry ground 4.5
// units behind; turned round, the other one. (Samples lie at x, z = 15.5, 14.5, ... -15.5.)
TEST_F(DryGroundSearchTest, GroundAheadBeatsNearerGroundBehind)
{
    dry.assign(dry.size(), false);
    const auto texel = [](float aX, float aZ)
    {
        const int px = static_cast<int>(std::lround((kHalf - aX) * kResolution / (2 * kHalf)));
        const int py = static_cast<int>(std::lround((kHalf - aZ) * kResolution / (2 * kHalf)));
        return py * kResolution + px;
    };
    const int ahead = texel(8.5f, 13.5f);
    const int behind = texel(8.5f, 3.5f);
    dry[static_cast<std::size_t>(ahead)] = dry[static_cast<std::size_t>(behind)] = true;
    DryGroundSearch search;
    Search(search, {8.5f, 0, 8}, 0, 100);
    EXPECT_EQ(search.Pixel(), ahead);
    Search(search, {8.5f, 0, 8}, 180, 100);
    EXPECT_EQ(search.Pixel(), behind);
}

TEST_F(DryGroundSearchTest, NothingDryOrOnlyGroundTooNearOrUnderTheRockGivesNoPick)
{
    DryGroundSearch search;
    dry.assign(dry.size(), false);
    Search(search, {0, 0, 8}, 0, 300);
    EXPECT_EQ(search.Pixel(), -1);

    // Dry only under the rock and within the minimum distance of the start.
    for (int py = 0; py < kResolution; ++py)
        for (int px = 0; px < kResolution; ++px)
        {
            const Vector3 point = ToWorld()(px, py);
            dry[static_cast<std::size_t>(py * kResolution + px)] =
                (std::abs(point.x) < 3 && std::abs(point.z) < 3) ||
                glm::distance(point, Vector3(10, 0, 10)) < 3.9f;
        }
    Search(search, {10, 0, 10}, 0, 300);
    EXPECT_EQ(search.Pixel(), -1);

    // A new search drops the old pick, and an empty mask is done at once.
    search.Begin({0, 0, 0}, 0, 4, 0, kStep);
    EXPECT_FALSE(search.IsSearching());
    EXPECT_TRUE(search.Step(10, IsDry(), ToWorld(), grid));
    EXPECT_EQ(search.Pixel(), -1);
}
} // namespace
