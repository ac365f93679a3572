#pragma once

#include "platform/haptics/HapticPattern.h"

#include <memory>

namespace Platform
{
class HapticsBackend;

/// The device's vibration motor. Phones install their backend at start-up; everywhere else the
/// null backend stands in and logs each vibration at debug severity (--log-level debug).
class Haptics
{
public:
    static void Vibrate(HapticPattern aPattern);
    /// Replaces the backend (null: the null backend again).
    static void SetBackend(std::unique_ptr<HapticsBackend> aBackend);
    static HapticsBackend& Backend();
};
} // namespace Platform
