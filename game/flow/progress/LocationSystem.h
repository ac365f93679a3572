#pragma once

#include "framework/core/KorSimpleSystem.h"
#include "game/flow/progress/LocationNode.h"
#include "game/world/character/CharacterMovementNode.h"

namespace Verdalune
{
class LocationService;
class InGameController;
class TouchStickController;

/// Plays the level's location: counts its time once play has started, computes the revived share
/// of its goals for the HUD, and ends the level: won one frame after the share passes 0.995, lost
/// in the first frame past the time limit. Either end hides the play controls, opens the next
/// screen and stops every character.
class LocationSystem : public Korvane::KorNodeListSystem<LocationNode, CharacterMovementNode>,
                       public Korvane::IInitializeSystem
{
public:
    /// Best progress from which a restarted level shows where the last try got to.
    static constexpr float PreviousProgressMarker = 0.02f;

    LocationService* Service = nullptr;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;
    void Execute() override;

private:
    void UpdateLocation(Location& aLocation);
    void FirstFrame(Location& aLocation);
    void Play(Location& aLocation);
    /// Reports each quarter of the goal the first time the level reaches it.
    void ReportProgress(float aProgress);
    void StopGame(bool aIsWin);

    TouchStickController* _touchStick = nullptr;
    InGameController* _ingame = nullptr;
    bool _reportedNoHud = false;
    int _reportedQuarters = 0;
};
} // namespace Verdalune
