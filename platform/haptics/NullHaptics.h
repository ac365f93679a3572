#pragma once

#include "platform/haptics/HapticsBackend.h"

namespace Platform
{
/// Desktops and headless runs: no motor. Each vibration is logged at debug severity and counted,
/// so tests and curious developers can see that it was asked for.
class NullHaptics : public HapticsBackend
{
public:
    void Vibrate(HapticPattern aPattern) override;
    int Count() const { return _count; }

private:
    int _count = 0;
};
} // namespace Platform
