#pragma once

namespace Platform
{
/// What a vibration should feel like; backends map these to their motor's effects.
enum class HapticPattern
{
    /// A button, a switch.
    Tick,
    /// A pickup.
    Light,
    /// A hit.
    Heavy,
    /// A level won.
    Success,
    /// A level lost.
    Failure
};

/// "Tick", "Light", … (for logs).
const char* HapticPatternName(HapticPattern aPattern);
} // namespace Platform
