/*
 * Registers the preset's fields and derives its short name from the asset name.
 */
#include "game/world/cameras/KorCameraShakePreset.h"

PLATFORM_DEFINE_TYPE(Verdalune::KorCameraShakePreset, "KorCameraShakePreset", PLATFORM_FIELD(shakeType),
                     PLATFORM_FIELD(numShakes), PLATFORM_FIELD(shakeAmount), PLATFORM_FIELD(rotationAmount),
                     PLATFORM_FIELD(distance), PLATFORM_FIELD(speed), PLATFORM_FIELD(decay),
                     PLATFORM_FIELD(ignoreTimeScale))

namespace Verdalune
{
std::string_view KorCameraShakePreset::PresetName() const
{
    const std::string_view full = name;
    // Without a slash the full name is used; a trailing slash gives an empty one. The view points
    // into name.
    const std::size_t slash = full.find_last_of('/');
    return slash == std::string_view::npos ? full : full.substr(slash + 1);
}
} // namespace Verdalune
