/*
 * Adds up frame time and derives the scale from the total, so each write replaces the object's
 * scale instead of building on the last one.
 */
#include "platform/ui/UiTweenScale.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Platform::UiTweenScale, "UiTweenScale", PLATFORM_FIELD(from), PLATFORM_FIELD(to),
                     PLATFORM_FIELD(duration), PLATFORM_FIELD(delay), PLATFORM_FIELD(style),
                     PLATFORM_FIELD(curve), PLATFORM_FIELD(ignoreTimeScale))

namespace Platform
{
void UiTweenScale::ResetToBeginning()
{
    _elapsed = 0;
    _factor = 0;
    GetTransform().SetLocalScale(from);
}

void UiTweenScale::Sample(float aSeconds)
{
    // Negative steps count as zero, so time never runs backwards.
    _elapsed += aSeconds > 0 ? aSeconds : 0;
    const float moving = _elapsed - delay;
    // The scale is not written during the delay, so the object keeps the one it had.
    if (moving < 0)
        return;
    if (duration <= 0)
        _factor = 1;
    else
    {
        const float runs = moving / duration;
        switch (style)
        {
        case UiTweenStyle::Once:
            _factor = runs >= 1 ? 1 : runs;
            break;
        case UiTweenStyle::Loop:
            // Keeps the fraction: 2.25 runs give 0.25, and exactly 1 run is back at 0.
            _factor = runs - std::floor(runs);
            break;
        case UiTweenStyle::PingPong:
        {
            const float phase = std::fmod(runs, 2.0f);
            // The second half of each pair runs back: 1.25 runs give 0.75.
            _factor = phase <= 1 ? phase : 2 - phase;
            break;
        }
        }
    }
    const float blend = curve.keys.empty() ? _factor : curve.Evaluate(_factor);
    GetTransform().SetLocalScale(from + (to - from) * blend);
}

void UiTweenScale::Update()
{
    Sample(ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}
} // namespace Platform
