/*
 * Answers a vibration request with a counter step and a log line instead of a motor.
 */
#include "platform/haptics/NullHaptics.h"

#include "platform/log/EngineLog.h"

#include <string>

namespace Platform
{
void NullHaptics::Vibrate(HapticPattern aPattern)
{
    ++_count;
    EngineLog::Debug(std::string("Haptics: vibrate '") + HapticPatternName(aPattern) +
                     "' (no vibration motor here).");
}
} // namespace Platform
