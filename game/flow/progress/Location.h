#pragma once

#include "game/world/common/TargetPlant.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Verdalune
{
/// A level's goal and clock: so many plants of each kind to revive within timeLimit seconds.
/// LocationSystem plays it: waiting → playing (gameStarted) → won (isLocked) or lost (stopped).
class Location : public Platform::Component
{
    PLATFORM_COMPONENT(Location, Platform::Component)

public:
    /// Share of all goals above which the level is complete.
    static constexpr float CompleteProgress = 0.995f;

    /// Scene data only; the game does not read it.
    int treesTarget = 3;
    float timeLimit = 45;
    std::vector<TargetPlant> locationTarget;
    /// Seconds played in this level.
    float timer = 0;
    bool gameStarted = false;
    /// Completion seen; the win is carried out in the next frame.
    bool gameComplete = false;
    /// The level has been won; the system leaves it alone.
    bool isLocked = false;
    bool isInitialized = false;
    float levelProgression = 0;

    /// Index of the first goal of aKind, or -1.
    int FindTargetPlant(PlantKind aKind) const;
    /// The first goal of aKind, or null.
    TargetPlant* GetTargetPlant(PlantKind aKind);
    /// One more plant of aKind revived (never past its goal's targetCount).
    void AddPlant(PlantKind aKind);
    /// Revived share of all goals, 0..1 (0 without goals).
    float CalcLocationProgress() const;
};
} // namespace Verdalune
