/*
 * Maps each pattern to a string literal, so the returned pointer stays valid for the whole run.
 */
#include "platform/haptics/HapticPattern.h"

namespace Platform
{
const char* HapticPatternName(HapticPattern aPattern)
{
    switch (aPattern)
    {
    case HapticPattern::Tick:
        return "Tick";
    case HapticPattern::Light:
        return "Light";
    case HapticPattern::Heavy:
        return "Heavy";
    case HapticPattern::Success:
        return "Success";
    case HapticPattern::Failure:
        return "Failure";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}
} // namespace Platform
