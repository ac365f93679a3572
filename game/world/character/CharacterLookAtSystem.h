#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/world/character/CharacterLookAtNode.h"

namespace Verdalune
{
/// Turns each model smoothly towards its walking direction, or towards its look target while that
/// is near enough (or forced). The model never rolls: its rotation is always the look rotation of
/// its forward with world up.
class CharacterLookAtSystem : public Korvane::KorNodeListSystem<CharacterLookAtNode>
{
public:
    void Execute() override;

    /// Spherical interpolation of directions from aFrom towards aTo by aT (clamped to 0..1);
    /// lengths interpolate linearly. Opposite directions turn about world up.
    static Platform::Vector3 Slerp(const Platform::Vector3& aFrom, const Platform::Vector3& aTo, float aT);

protected:
    /// One node of Execute's walk.
    void UpdateNode(CharacterLookAtNode& aNode);
};
} // namespace Verdalune
