/*
 * Feeds each frame time into an exponential average, then derives milliseconds and frames per
 * second from it, so both readings share the same smoothing.
 */
#include "framework/utils/KorFpsCounter.h"

#include "framework/utils/KorMath.h"

namespace Korvane
{
void KorFpsCounter::Update(float aDeltaTime)
{
    _smoothed += (aDeltaTime - _smoothed) * 0.1f;
    _ms = _smoothed * 1000.0f;
    _fps = 1.0f / _smoothed;
}

std::string KorFpsCounter::FpsStr() const
{
    return KorMath::FormatFixed(_fps, 1);
}

std::string KorFpsCounter::MsStr() const
{
    return KorMath::FormatFixed(_ms, 1);
}
} // namespace Korvane
