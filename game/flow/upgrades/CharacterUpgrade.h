#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
class PlayerUpgradeConfig;

/// The upgrade state of the player's character: its experience towards the next level and the
/// grow animation of a new brush-size level. UpgradeSystem applies the levels.
class CharacterUpgrade : public Platform::Component
{
    PLATFORM_COMPONENT(CharacterUpgrade, Platform::Component)

public:
    const PlayerUpgradeConfig* config = nullptr;
    int experience = 0;
    /// Experience that completes the current level; -1 at the last level, and until the first
    /// levels are applied (a 0 would complete a level in the character's first frame).
    int targetExperience = -1;
    /// Seconds of the grow animation.
    float animationTime = 1;
    Platform::Curve scaleCurve;
    /// The levels are to be applied next frame (a new character applies them at once).
    bool hasUpgrade = true;
    float animationTimer = 0;
    Platform::Vector3 fromScale{1};
    Platform::Vector3 toScale{1};
    bool isAnimate = false;

    void AddExperience(int aValue) { experience += aValue; }
};
} // namespace Verdalune
