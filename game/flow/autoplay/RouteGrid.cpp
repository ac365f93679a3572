/*
 * Lays a square grid over the ground, centred on the world's origin, and finds walking routes on
 * it. Build probes each cell and spreads margins round whatever is not free; the point queries and
 * FindPath then read those marks, so Build must run again when the ground changes. FindPath is an
 * A* search over the eight neighbours of a cell, followed by a pass that drops the waypoints a
 * straight walk can skip.
 */
#include "game/flow/autoplay/RouteGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Verdalune
{
namespace
{
constexpr float kDiagonal = 1.41421356f;
// How much dearer a step through a margin is than one on walkable ground; a hazard's much more.
constexpr float kMarginCost = 20;
constexpr float kHazardMarginCost = 400;
} // namespace

// The sizes are clamped first because the cell count divides by one of them. The count is rounded
// up so the grid covers the whole square: a half size of 10 with cells of 0.3 gives 67 a side.
// Each member here uses earlier ones, so their declaration order matters.
RouteGrid::RouteGrid(float aHalfSize, float aCellSize)
    : _halfSize(std::max(aHalfSize, 0.5f)), _cellSize(std::max(aCellSize, 0.05f)),
      _size(std::max(1, static_cast<int>(std::ceil(2 * _halfSize / _cellSize)))),
      _cells(static_cast<std::size_t>(_size * _size), Cell::Free),
      _blocked(static_cast<std::size_t>(_size * _size), 0),
      _unsafe(static_cast<std::size_t>(_size * _size), 0)
{
    // A route visits each cell once at most; the open list holds a few entries a cell at worst.
    _route.reserve(_cells.size());
    _open.reserve(_cells.size() * 2);
}

void RouteGrid::Build(const ProbeDelegate& aProbe, float aSolidMargin, float aHazardMargin)
{
    for (int i = 0; i < _size * _size; ++i)
    {
        const Platform::Vector3 centre = Centre(i);
        _cells[static_cast<std::size_t>(i)] = aProbe(centre.x, centre.z);
    }
    // Marks of an earlier Build must go, since the loops below only ever set them.
    std::fill(_blocked.begin(), _blocked.end(), 0);
    std::fill(_unsafe.begin(), _unsafe.end(), 0);
    // Margins round up to whole cells: 0.5 over cells of 0.25 reaches 2.
    const int solidReach = static_cast<int>(std::ceil(aSolidMargin / _cellSize));
    const int hazardReach = static_cast<int>(std::ceil(aHazardMargin / _cellSize));
    for (int z = 0; z < _size; ++z)
        for (int x = 0; x < _size; ++x)
        {
            const Cell cell = At(x, z);
            if (cell == Cell::Free)
                continue;
            const int reach = cell == Cell::Hazard ? hazardReach : solidReach;
            // A void is unsafe only in its own cell, while a hazard passes that mark on to its
            // whole margin.
            if (cell == Cell::Void)
                _unsafe[static_cast<std::size_t>(z * _size + x)] = 1;
            const bool unsafe = cell == Cell::Hazard;
            for (int dz = -reach; dz <= reach; ++dz)
                for (int dx = -reach; dx <= reach; ++dx)
                {
                    const int nx = x + dx;
                    const int nz = z + dz;
                    // The extra 1 rounds out the disc: with a reach of 2 the limit is 5, so the
                    // offset (2, 1) is inside and (2, 2) is not.
                    if (nx < 0 || nz < 0 || nx >= _size || nz >= _size ||
                        dx * dx + dz * dz > reach * reach + 1)
                        continue;
                    _blocked[static_cast<std::size_t>(nz * _size + nx)] = 1;
                    if (unsafe)
                        _unsafe[static_cast<std::size_t>(nz * _size + nx)] = 1;
                }
        }
}

RouteGrid::Cell RouteGrid::At(int aX, int aZ) const
{
    // Beyond the edge there is no ground, so callers need no range check.
    if (aX < 0 || aZ < 0 || aX >= _size || aZ >= _size)
        return Cell::Void;
    return _cells[static_cast<std::size_t>(aZ * _size + aX)];
}

int RouteGrid::IndexOf(const Platform::Vector3& aPoint) const
{
    // Rounding must go down, not towards zero: with a half size of 10 and cells of 0.5, x = -10.2
    // gives -0.4, which a bare cast would turn into column 0 instead of rejecting it.
    const int x = static_cast<int>(std::floor((aPoint.x + _halfSize) / _cellSize));
    const int z = static_cast<int>(std::floor((aPoint.z + _halfSize) / _cellSize));
    if (x < 0 || z < 0 || x >= _size || z >= _size)
        return -1;
    return z * _size + x;
}

// The reverse of IndexOf, at height 0. With a half size of 10 and cells of 0.5 (40 a side), index
// 41 is column 1, row 1, centred at (-9.25, -9.25).
Platform::Vector3 RouteGrid::Centre(int aIndex) const
{
    const int x = aIndex % _size;
    const int z = aIndex / _size;
    return {-_halfSize + (static_cast<float>(x) + 0.5f) * _cellSize, 0,
            -_halfSize + (static_cast<float>(z) + 0.5f) * _cellSize};
}

bool RouteGrid::IsWalkable(const Platform::Vector3& aPoint) const
{
    const int index = IndexOf(aPoint);
    return index >= 0 && Walkable(index);
}

// Looser than IsWalkable: the margin round a solid cell or a void still counts as safe, unless a
// hazard's margin overlaps it. Points off the grid are not safe.
bool RouteGrid::IsSafe(const Platform::Vector3& aPoint) const
{
    const int index = IndexOf(aPoint);
    return index >= 0 && _unsafe[static_cast<std::size_t>(index)] == 0;
}

bool RouteGrid::IsClear(const Platform::Vector3& aFrom, const Platform::Vector3& aTo) const
{
    const Platform::Vector3 delta = aTo - aFrom;
    const float length = std::sqrt(delta.x * delta.x + delta.z * delta.z);
    // Samples lie at most half a cell apart: 3 units over cells of 0.5 take 12 steps. At least one
    // step keeps the division below valid when both points coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (_cellSize * 0.5f))));
    const int startCell = IndexOf(aFrom);
    for (int i = 0; i <= steps; ++i)
    {
        const Platform::Vector3 point = aFrom + delta * (static_cast<float>(i) / static_cast<float>(steps));
        // The cell the walk starts in does not count: a start inside a margin may leave it.
        if (IndexOf(point) != startCell && !IsWalkable(point))
            return false;
    }
    return true;
}

std::vector<Platform::Vector3> RouteGrid::FindPath(const Platform::Vector3& aFrom,
                                                   const Platform::Vector3& aTo) const
{
    std::vector<Platform::Vector3> path;
    FindPath(aFrom, aTo, path);
    return path;
}

// Leaves aOut empty when either end is off the grid; otherwise it holds at least one point. The
// work arrays are members reused between calls, even though the method is const, so one grid must
// not run two searches at once.
void RouteGrid::FindPath(const Platform::Vector3& aFrom, const Platform::Vector3& aTo,
                         std::vector<Platform::Vector3>& aOut) const
{
    aOut.clear();
    const int start = IndexOf(aFrom);
    const int target = IndexOf(aTo);
    if (start < 0 || target < 0)
        return;
    // The walk ends at the target, or, when it can't be stood on or reached, at the reachable
    // cell nearest to it.
    const auto distanceToTarget = [&](int aIndex)
    {
        const int dx = aIndex % _size - target % _size;
        const int dz = aIndex / _size - target / _size;
        return dx * dx + dz * dz;
    };
    int goal = start;
    _cost.assign(_cells.size(), std::numeric_limits<float>::max());
    _from.assign(_cells.size(), -1);
    _open.clear();
    const auto push = [&](float aEstimate, int aIndex)
    {
        _open.emplace_back(aEstimate, aIndex);
        // std::greater puts the lowest estimate on top; the default order would give the highest.
        std::push_heap(_open.begin(), _open.end(), std::greater<>());
    };
    const auto heuristic = [&](int aIndex)
    {
        const int dx = std::abs(aIndex % _size - target % _size);
        const int dz = std::abs(aIndex / _size - target / _size);
        // The length of the shortest eight-way walk on open ground: 5 columns and 2 rows cost
        // about 5.83. No step is cheaper than this assumes, so the estimate never exceeds the true
        // cost.
        return static_cast<float>(std::max(dx, dz)) + (kDiagonal - 1) * static_cast<float>(std::min(dx, dz));
    };
    _cost[static_cast<std::size_t>(start)] = 0;
    push(heuristic(start), start);
    while (!_open.empty())
    {
        std::pop_heap(_open.begin(), _open.end(), std::greater<>());
        const auto [estimate, current] = _open.back();
        _open.pop_back();
        const float here = _cost[static_cast<std::size_t>(current)];
        // A cell reached more cheaply is pushed again rather than updated, so its older entry
        // surfaces later with too high an estimate. The small allowance absorbs float rounding.
        if (estimate > here + heuristic(current) + 1e-3f)
            continue; // a stale entry
        // While the goal lies in a margin any nearer cell replaces it; once it is walkable, only a
        // nearer walkable one does.
        if ((Walkable(current) || !Walkable(goal)) && distanceToTarget(current) < distanceToTarget(goal))
            goal = current;
        // When the target can't be reached this never triggers, and the search goes through all
        // the reachable cells.
        if (current == target)
            break;
        const int cx = current % _size;
        const int cz = current / _size;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int x = cx + dx;
                const int z = cz + dz;
                if ((dx == 0 && dz == 0) || x < 0 || z < 0 || x >= _size || z >= _size)
                    continue;
                const int next = z * _size + x;
                // A margin may be crossed at a high price (a start pushed into one must get out), a
                // hazard's far higher; what is solid, hurts or has no ground never, nor a corner cut
                // between two of those.
                if (!Passable(next) ||
                    (dx != 0 && dz != 0 && (!Passable(cz * _size + x) || !Passable(z * _size + cx))))
                    continue;
                // The price is that of the cell being entered, so leaving a margin for walkable
                // ground costs a normal step.
                const float price = Walkable(next)                                 ? 1.0f
                                    : _unsafe[static_cast<std::size_t>(next)] != 0 ? kHazardMarginCost
                                                                                   : kMarginCost;
                const float step = (dx != 0 && dz != 0 ? kDiagonal : 1.0f) * price;
                if (here + step < _cost[static_cast<std::size_t>(next)])
                {
                    _cost[static_cast<std::size_t>(next)] = here + step;
                    _from[static_cast<std::size_t>(next)] = current;
                    push(here + step + heuristic(next), next);
                }
            }
    }
    _route.clear();
    // The start keeps its -1, because no step can undercut its cost of 0, and that ends the walk
    // back.
    for (int at = goal; at >= 0; at = _from[static_cast<std::size_t>(at)])
        _route.push_back(at);
    std::reverse(_route.begin(), _route.end());
    // Keep only the cells where a straight walk from the last kept one would leave the walkable ground.
    Platform::Vector3 anchor = aFrom;
    for (std::size_t i = 1; i < _route.size(); ++i)
        if (!IsClear(anchor, Centre(_route[i])))
        {
            // The cell before the blocked one becomes the corner, and the next stretch is measured
            // from there.
            anchor = Centre(_route[i - 1]);
            aOut.push_back(anchor);
        }
    // The last point is the centre of the goal's cell, not aTo itself; it is added even when the
    // goal is the start.
    aOut.push_back(Centre(goal));
}
} // namespace Verdalune
