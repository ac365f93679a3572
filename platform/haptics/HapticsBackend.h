#pragma once

#include "platform/haptics/HapticPattern.h"

namespace Platform
{
/// One way of making the device vibrate.
class HapticsBackend
{
public:
    HapticsBackend() = default;
    HapticsBackend(const HapticsBackend&) = delete;
    HapticsBackend& operator=(const HapticsBackend&) = delete;
    virtual ~HapticsBackend() = default;

    virtual void Vibrate(HapticPattern aPattern) = 0;
};
} // namespace Platform
