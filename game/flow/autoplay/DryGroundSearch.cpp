#include "game/flow/autoplay/DryGroundSearch.h"

#include "game/flow/autoplay/Headings.h"
#include "game/flow/autoplay/RouteGrid.h"

#include <algorithm>
#include <cmath>

namespace Verdalune
{
void DryGroundSearch::Begin(const Platform::Vector3& aFrom, float aHeading, float aMinDistance,
                            int aResolution, int aStep)
{
    _from = aFrom;
    _heading = aHeading;
    _minDistance = aMinDistance;
    _resolution = std::max(0, aResolution);
    _step = std::max(1, aStep);
    // Samples sit at step / 2, step / 2 + step, ... below the resolution.
    _perRow = _resolution > _step / 2 ? (_resolution - _step / 2 + _step - 1) / _step : 0;
    _next = 0;
    _count = _perRow * _perRow;
    _best = std::numeric_limits<float>::max();
    _pixel = -1;
    _point = Platform::Vector3(0);
}

bool DryGroundSearch::Step(int aBudget, const DryDelegate& aIsDry, const TexelDelegate& aTexelToWorld,
                           const RouteGrid& aGrid)
{
    const int end = std::min(_count, _next + std::max(1, aBudget));
    for (; _next < end; ++_next)
    {
        const int px = _step / 2 + (_next % _perRow) * _step;
        const int py = _step / 2 + (_next / _perRow) * _step;
        const int pixel = py * _resolution + px;
        if (!aIsDry(pixel))
            continue;
        const Platform::Vector3 point = aTexelToWorld(px, py);
        const float distance = glm::distance(_from, point);
        // The score is the distance times factors of at least 1: a sample as far as the best so
        // far can't beat it (and a tie keeps the earlier sample).
        if (distance < _minDistance || distance >= _best || !aGrid.IsWalkable(point))
            continue;
        // Turning round costs up to twice the way; the brush stamps squares aligned with the
        // mask, which join into an unbroken trail along an axis but only touch at their corners
        // on a diagonal.
        const float yaw = Headings::YawTowards(_from, point);
        const float turn = std::fabs(Headings::DeltaAngle(_heading, yaw)) / 180.0f;
        const float diagonal = std::fabs(std::sin(2 * yaw * Platform::Math::Deg2Rad));
        const float score = distance * (1 + turn) * (1 + diagonal);
        if (score < _best)
        {
            _best = score;
            _pixel = pixel;
            _point = point;
        }
    }
    return _next >= _count;
}
} // namespace Verdalune
