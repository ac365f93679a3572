#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// Marks the player character, so that painting and plants can tell the player's brush apart.
class Player : public Platform::Component
{
    PLATFORM_COMPONENT(Player, Platform::Component)
};
} // namespace Verdalune
