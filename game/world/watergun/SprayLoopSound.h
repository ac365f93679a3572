#pragma once

#include "platform/scene/Component.h"

namespace Platform
{
class AudioSource;
}

namespace Verdalune
{
/// The hiss of the water gun: a looping clip on the character's audio source that plays while the
/// gun sprays and fades to a softer level while the stream lands on ground that is wet already.
/// WaterGunSystem drives it once per frame.
class SprayLoopSound : public Platform::Component
{
    PLATFORM_COMPONENT(SprayLoopSound, Platform::Component)

public:
    /// The looping source (its clip and loop flag come from the template).
    Platform::Ref<Platform::AudioSource> source;
    /// Gain while the stream paints dry ground, and while it lands on wet ground.
    float dryVolume = 0.7f;
    float wetVolume = 0.3f;
    /// Gain change per second towards the current level, so the change is heard as a swell.
    float fadeSpeed = 2;

    /// aSpraying: the gun has water and fires; aOnDryGround: its last shot painted.
    void Follow(bool aSpraying, bool aOnDryGround, float aDeltaTime);
};
} // namespace Verdalune
