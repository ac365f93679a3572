/*
 * Brings voice settings into a playable range on a copy, replacing non-finite values before
 * limiting them.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Platform
{
namespace
{
float FiniteOr(float aValue, float aFallback)
{
    return std::isfinite(aValue) ? aValue : aFallback;
}
} // namespace

VoiceSettings VoiceSettings::Clamped() const
{
    VoiceSettings out = *this;
    out.gain = std::max(0.0f, FiniteOr(gain, 1));
    out.pitch = std::max(0.01f, FiniteOr(pitch, 1));
    out.minDistance = std::max(0.0f, FiniteOr(minDistance, 1));
    // Uses the minimum already corrected above: a minimum of 600 with a NaN maximum gives 500,
    // then 600.
    out.maxDistance = std::max(out.minDistance, FiniteOr(maxDistance, 500));
    for (int i = 0; i < 3; ++i)
        out.position[i] = FiniteOr(position[i], 0);
    return out;
}
} // namespace Platform
