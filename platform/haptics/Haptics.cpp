/*
 * Forwards vibrations to one process-wide backend that starts as NullHaptics; SetBackend never
 * stores null, so Vibrate needs no check.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/NullHaptics.h"

namespace Platform
{
namespace
{
std::unique_ptr<HapticsBackend>& Current()
{
    static std::unique_ptr<HapticsBackend> backend = std::make_unique<NullHaptics>();
    return backend;
}
} // namespace

void Haptics::Vibrate(HapticPattern aPattern)
{
    Current()->Vibrate(aPattern);
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> aBackend)
{
    // The old backend is destroyed here, so references from Backend() must not be kept.
    Current() = aBackend != nullptr ? std::move(aBackend) : std::make_unique<NullHaptics>();
}

HapticsBackend& Haptics::Backend()
{
    return *Current();
}
} // namespace Platform
