#pragma once

namespace Verdalune
{
/// Names shared between screens and pools.
struct StringData
{
    /// Pool name of the star burst the lobby plays on an upgrade.
    static constexpr const char* Eff_StarExplosion = "eff_star_explosion";
};
} // namespace Verdalune
