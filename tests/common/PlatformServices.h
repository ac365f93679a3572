#pragma once
// The platform's static services back at rest: frame clock, input, tweens, routines, frame
// hooks and the pause state. Tests that share one executable must not see each other's leftovers in them.

#include "platform/app/AppPause.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Routines.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

inline void ResetPlatformServices()
{
    Platform::Time::Reset();
    Platform::Input::Reset();
    Platform::Tweens::KillAll();
    Platform::Tweens::Update(0, 0); // drops the killed ones
    Platform::Routines::StopAll();
    Platform::Routines::Update(); // drops the stopped ones
    Platform::FrameHooks::Clear();
    Platform::AppPause::Reset();
}

/// Resets on construction and again on destruction. Make it a fixture's first base or member, so
/// it resets before the other members exist and after they are gone.
class PlatformServicesGuard
{
public:
    PlatformServicesGuard() { ResetPlatformServices(); }
    ~PlatformServicesGuard() { ResetPlatformServices(); }
    PlatformServicesGuard(const PlatformServicesGuard&) = delete;
    PlatformServicesGuard& operator=(const PlatformServicesGuard&) = delete;
};
