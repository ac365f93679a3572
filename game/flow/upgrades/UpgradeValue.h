#pragma once

#include "platform/scene/TypeInfo.h"

namespace Verdalune
{
/// One level of one upgrade track. The Speed track reads only price and value.
struct UpgradeValue
{
    PLATFORM_STRUCT(UpgradeValue)

    /// Coins to buy this level in the lobby.
    int price = 0;
    /// Speed: walking speed; BrushSize: brush size in ground-mask texels (rounded, halves to even).
    float value = 0;
    /// Pitch of the gun's dynamic firing point, degrees.
    float brushAngle = 0;
    /// The character's scale.
    Platform::Vector3 scale{0};
    /// Scale of the water-ball effect, and its particles' gravity and start-size range.
    Platform::Vector3 vfxScale{0};
    float vfxGravity = 0;
    Platform::Vector2 vfxSize{0.1f, 0.12f};
};
} // namespace Verdalune
