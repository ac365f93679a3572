#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Verdalune
{
/// A square of ground cut into cells that are walkable, solid (a rock, a locked tree, no ground
/// at all) or a hazard, and the shortest walk between two points around what is not walkable.
/// The autoplay bot plans its routes on it; x and z are world coordinates, the grid is centred
/// on the origin.
class RouteGrid
{
public:
    enum class Cell : std::uint8_t
    {
        Free,
        Solid,  // walking into it stops the walk
        Hazard, // walking into it hurts
        Void    // no ground: walking into it is a fall
    };
    /// What lies at a point of the ground.
    using ProbeDelegate = std::function<Cell(float aX, float aZ)>;

    /// aHalfSize: the ground reaches from −aHalfSize to aHalfSize on both axes.
    RouteGrid(float aHalfSize, float aCellSize);

    /// Probes the centre of every cell, then widens solid cells by aSolidMargin and hazards by
    /// aHazardMargin world units, so a walk along the route keeps its body clear of them.
    void Build(const ProbeDelegate& aProbe, float aSolidMargin, float aHazardMargin);

    int Size() const { return _size; }
    float CellSize() const { return _cellSize; }
    Cell At(int aX, int aZ) const;
    /// Walkable once widened: free and off every margin.
    bool IsWalkable(const Platform::Vector3& aPoint) const;
    /// On ground and off the margins of hazards: bumping into something solid is no harm, and the
    /// ground's end is unsafe only where it is (walls keep most levels' players on them).
    bool IsSafe(const Platform::Vector3& aPoint) const;

    /// Waypoints (cell centres, y 0) from aFrom to aTo, or to the reachable walkable cell nearest
    /// it, shortened to the turns a straight walk needs; empty when aFrom or aTo is off the grid.
    /// Margins are crossed only where there is no other way (a start pushed into one gets out).
    std::vector<Platform::Vector3> FindPath(const Platform::Vector3& aFrom,
                                            const Platform::Vector3& aTo) const;
    /// The same into aOut, reusing its storage and the grid's own search lists: no allocation once
    /// warm (the bot plans while the game runs its frames).
    void FindPath(const Platform::Vector3& aFrom, const Platform::Vector3& aTo,
                  std::vector<Platform::Vector3>& aOut) const;
    /// Whether a straight walk from aFrom to aTo stays on walkable cells.
    bool IsClear(const Platform::Vector3& aFrom, const Platform::Vector3& aTo) const;

private:
    int IndexOf(const Platform::Vector3& aPoint) const;
    Platform::Vector3 Centre(int aIndex) const;
    bool Walkable(int aIndex) const { return _blocked[static_cast<std::size_t>(aIndex)] == 0; }
    bool Passable(int aIndex) const { return _cells[static_cast<std::size_t>(aIndex)] == Cell::Free; }

    float _halfSize;
    float _cellSize;
    int _size;
    std::vector<Cell> _cells;
    std::vector<std::uint8_t> _blocked; // not walkable once widened
    std::vector<std::uint8_t> _unsafe;  // a hazard, widened, or no ground
    // The search's lists, kept between searches.
    mutable std::vector<float> _cost;
    mutable std::vector<int> _from;
    mutable std::vector<std::pair<float, int>> _open;
    mutable std::vector<int> _route;
};
} // namespace Verdalune
