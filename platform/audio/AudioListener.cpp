/*
 * Passes the transform's world pose to Audio as the listener's, on enabling and in each
 * LateUpdate.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"

PLATFORM_DEFINE_TYPE(Platform::AudioListener, "AudioListener")

namespace Platform
{
void AudioListener::OnEnable()
{
    // Sets the pose at once, without waiting for the next LateUpdate.
    LateUpdate();
}

void AudioListener::LateUpdate()
{
    const Transform& transform = GetTransform();
    Audio::SetListenerPose(transform.Position(), transform.Rotation());
}
} // namespace Platform
