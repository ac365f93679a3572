#pragma once

#include "platform/math/Math.h"

#include <functional>
#include <limits>

namespace Verdalune
{
class RouteGrid;

/// Where the autoplay bot walks when no plant wants water: the nearest dry sample of the ground's
/// mask that is walkable and at least a few units away, ground ahead before ground behind and
/// strokes along the mask's axes before diagonal ones. Looking at every sample at once costs more
/// than the rest of a frame, so the look is spread over frames: Begin, then Step with a budget of
/// samples each frame until it is done. The pick is the one a single pass from the starting point
/// makes, whatever the budgets.
class DryGroundSearch
{
public:
    /// Whether texel aPixel is dry and not given up.
    using DryDelegate = std::function<bool(int aPixel)>;
    /// The world point of texel (aPx, aPy).
    using TexelDelegate = std::function<Platform::Vector3(int aPx, int aPy)>;

    /// A new search from aFrom while walking along aHeading (world yaw, degrees) over a mask of
    /// aResolution texels a side, one sample every aStep texels; the previous pick is dropped.
    void Begin(const Platform::Vector3& aFrom, float aHeading, float aMinDistance, int aResolution,
               int aStep);
    /// Looks at up to aBudget more samples (at least one); true once every sample has been looked at.
    bool Step(int aBudget, const DryDelegate& aIsDry, const TexelDelegate& aTexelToWorld,
              const RouteGrid& aGrid);
    bool IsSearching() const { return _next < _count; }
    void Cancel() { _next = _count; }

    /// The best sample so far: its texel, -1 while none qualifies, and its world point.
    int Pixel() const { return _pixel; }
    const Platform::Vector3& Point() const { return _point; }

private:
    Platform::Vector3 _from{0};
    float _heading = 0;
    float _minDistance = 0;
    int _resolution = 0;
    int _step = 1;
    int _perRow = 0;
    int _next = 0; // samples in rows, nearest the mask's origin first
    int _count = 0;
    float _best = std::numeric_limits<float>::max();
    int _pixel = -1;
    Platform::Vector3 _point{0};
};
} // namespace Verdalune
