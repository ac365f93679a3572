/*
 * Starts, stops and fades the spray loop from the state passed in on each call.
 */
#include "game/world/watergun/SprayLoopSound.h"

#include "platform/audio/AudioSource.h"

#include <algorithm>

PLATFORM_DEFINE_TYPE(Verdalune::SprayLoopSound, "SprayLoopSound", PLATFORM_FIELD(source),
                     PLATFORM_FIELD(dryVolume).Range(0, 1), PLATFORM_FIELD(wetVolume).Range(0, 1),
                     PLATFORM_FIELD(fadeSpeed).Min(0))

namespace Verdalune
{
void SprayLoopSound::Follow(bool aSpraying, bool aOnDryGround, float aDeltaTime)
{
    if (source == nullptr)
        return;
    if (!aSpraying)
    {
        if (source->IsPlaying())
            source->Stop();
        return;
    }
    const float target = aOnDryGround ? dryVolume : wetVolume;
    if (!source->IsPlaying())
    {
        // A loop that starts (again) comes in at its level; only changes of ground swell.
        source->volume = target;
        source->Play();
        return;
    }
    // With fadeSpeed 2 and a 0.1 second frame the step is 0.2, so 0.7 falls to 0.5 and then 0.3.
    // The min and max stop at the target, and a negative delta counts as zero.
    const float step = fadeSpeed * std::max(aDeltaTime, 0.0f);
    source->volume = source->volume < target ? std::min(source->volume + step, target)
                                             : std::max(source->volume - step, target);
}
} // namespace Verdalune
