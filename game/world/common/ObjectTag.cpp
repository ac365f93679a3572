/*
 * Derives the tag from the asset's name on each call, storing nothing.
 */
#include "game/world/common/ObjectTag.h"

PLATFORM_DEFINE_TYPE(Verdalune::ObjectTag, "ObjectTag")

namespace Verdalune
{
std::string_view ObjectTag::Tag() const
{
    const std::string_view full = name;
    const std::size_t slash = full.find_last_of('/');
    // A name without a slash is returned whole, and one that ends in a slash gives an empty tag.
    return slash == std::string_view::npos ? full : full.substr(slash + 1);
}
} // namespace Verdalune
