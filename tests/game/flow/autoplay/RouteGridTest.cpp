// Routes the autoplay bot walks: around what is solid, wide of hazards, never off the ground.
#include "game/flow/autoplay/RouteGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Platform::Vector3;
using Verdalune::RouteGrid;
using Cell = RouteGrid::Cell;

namespace
{
// A 20 × 20 ground drawn as text, one character per world unit, z growing downwards:
// '.' ground, '#' solid, '^' hazard, ' ' no ground.
RouteGrid Grid(const std::vector<std::string>& aRows, float aSolidMargin = 0, float aHazardMargin = 0)
{
    // Half the row count is the ground's half extent, so ten rows give 5 and world coordinates
    // from -5 to 5. The same value shifts the columns, so a map must be square.
    const float half = static_cast<float>(aRows.size()) / 2;
    RouteGrid grid(half, 1);
    grid.Build(
        [&](float aX, float aZ)
        {
            // Shifting by half and cutting the fraction gives the index: z = -4.5 becomes 0.5 and
            // so row 0. A blank falls through to Solid below, so missing ground gets the solid
            // margin, not the hazard one.
            const auto row = static_cast<std::size_t>(aZ + half);
            const auto column = static_cast<std::size_t>(aX + half);
            const char c = aRows[row][column];
            return c == '.' ? Cell::Free : c == '^' ? Cell::Hazard : Cell::Solid;
        },
        aSolidMargin, aHazardMargin);
    return grid;
}

// The centre of a map cell in world space: column 1 of 10 is x = 1 - 5 + 0.5 = -3.5. Aiming at
// centres keeps a point clear of the border between two cells.
Vector3 At(int aColumn, int aRow, int aSize)
{
    return {static_cast<float>(aColumn) - aSize / 2.0f + 0.5f, 0,
            static_cast<float>(aRow) - aSize / 2.0f + 0.5f};
}

// Every step between waypoints stays on walkable ground.
void ExpectWalkable(const RouteGrid& aGrid, const Vector3& aFrom, const std::vector<Vector3>& aPath)
{
    // The path doesn't hold its own start, so the first leg has to be checked from aFrom.
    Vector3 from = aFrom;
    for (const Vector3& point : aPath)
    {
        EXPECT_TRUE(aGrid.IsClear(from, point))
            << from.x << "," << from.z << " -> " << point.x << "," << point.z;
        from = point;
    }
}

// The wall fills column 4 from row 2 down to the last row, which leaves rows 0 and 1 as the only
// way across.
const std::vector<std::string> kWall = {
    "..........", //
    "..........", //
    "....#.....", //
    "....#.....", //
    "....#.....", //
    "....#.....", //
    "....#.....", //
    "....#.....", //
    "....#.....", //
    "....#.....", //
};

TEST(RouteGrid, GoesRoundAWallInsteadOfThroughIt)
{
    const RouteGrid grid = Grid(kWall);
    const Vector3 from = At(1, 8, 10);
    const Vector3 to = At(8, 8, 10);
    EXPECT_FALSE(grid.IsClear(from, to));
    const std::vector<Vector3> path = grid.FindPath(from, to);
    ASSERT_FALSE(path.empty());
    ExpectWalkable(grid, from, path);
    // The top wall cell has its centre at z = -2.5 and the start lies at z = 3.5, so the first
    // waypoint must already be level with the open rows.
    EXPECT_LT(path.front().z, At(0, 2, 10).z) << "over the top of the wall, the only way round";
    EXPECT_NEAR(path.back().x, to.x, 1e-4f);
    EXPECT_NEAR(path.back().z, to.z, 1e-4f);
}

TEST(RouteGrid, AStraightWayIsOneWaypoint)
{
    const RouteGrid grid = Grid(kWall);
    // Column 6 lies wholly to the right of the wall, so nothing blocks the line and the path is
    // the goal alone.
    const std::vector<Vector3> path = grid.FindPath(At(6, 1, 10), At(6, 9, 10));
    ASSERT_EQ(path.size(), 1u);
}

TEST(RouteGrid, KeepsItsMarginFromHazardsAndTheEdge)
{
    const std::vector<std::string> rows = {
        "          ", //
        " ........ ", //
        " ........ ", //
        " ........ ", //
        " ...^.... ", //
        " ........ ", //
        " ........ ", //
        " ........ ", //
        " ........ ", //
        "          ", //
    };
    // One unit is kept from the blank rim and two from the hazard at column 4, row 4. That rules
    // out (4, 6), exactly two cells below the hazard, and (1, 8), right beside the rim, while (7,
    // 2) is two cells from the rim and over three from the hazard.
    const RouteGrid grid = Grid(rows, 1, 2);
    struct Case
    {
        int column, row;
        bool walkable;
    };
    for (const Case& c : std::vector<Case>{{4, 4, false},
                                           {4, 6, false},
                                           {6, 4, false},
                                           {7, 7, true},
                                           {1, 8, false},
                                           {1, 2, false},
                                           {7, 2, true}})
        EXPECT_EQ(grid.IsWalkable(At(c.column, c.row, 10)), c.walkable) << c.column << "," << c.row;
    // A target inside the hazard's margin is reached at the nearest walkable cell, not in it.
    const std::vector<Vector3> path = grid.FindPath(At(7, 7, 10), At(4, 4, 10));
    ASSERT_FALSE(path.empty());
    ExpectWalkable(grid, At(7, 7, 10), path);
    EXPECT_TRUE(grid.IsWalkable(path.back()));
}

TEST(RouteGrid, NoWayAcrossAGapAndAStartInAMarginMayLeaveIt)
{
    const std::vector<std::string> island = {
        "....  ....", //
        "....  ....", //
        "....  ....", //
        "....  ....", //
        "....  ....", //
        "....  ....", //
        "....  ....", //
        "....  ....", //
        "....  ....", //
        "....  ....", //
    };
    const RouteGrid grid = Grid(island, 1, 1);
    // The gap is centred on x = 0, so a negative x means the path ended on the left island, where
    // it began.
    EXPECT_TRUE(grid.FindPath(At(1, 5, 10), At(8, 5, 10)).back().x < 0)
        << "the near shore, never the far one";
    EXPECT_FALSE(grid.IsWalkable(At(3, 5, 10))) << "the shore is in the margin";
    const std::vector<Vector3> away = grid.FindPath(At(3, 5, 10), At(0, 0, 10));
    ASSERT_FALSE(away.empty());
    // Only the end is checked, because the first leg starts on a cell that isn't walkable itself.
    EXPECT_TRUE(grid.IsWalkable(away.back()));
}
} // namespace
