/*
 * Turns the time since the previous play into a step, and the step into a pitch factor.
 */
#include "game/world/effects/SoundSeries.h"

#include <algorithm>
#include <cmath>

namespace Verdalune
{
float SoundSeries::Next(double aTime)
{
    const bool quick = _played && aTime >= _last && static_cast<float>(aTime - _last) <= window;
    _step = quick ? std::min(_step + 1, std::max(maxSteps, 0)) : 0;
    _last = aTime;
    _played = true;
    // Twelve semitones double the pitch: at the defaults step 8 gives 2^(8/12), about 1.587.
    return std::pow(2.0f, static_cast<float>(_step) * stepSemitones / 12.0f);
}
} // namespace Verdalune
