#include "game/flow/Gameplay.h"

#include "game/flow/coins/CoinSystem.h"
#include "game/flow/progress/LocationSystem.h"
#include "game/world/character/CharacterAnimationSystem.h"
#include "game/world/character/CharacterLookAtSystem.h"
#include "game/world/character/CharacterMovementSystem.h"
#include "game/world/character/CharacterUserControlSystem.h"
#include "game/world/character/UserInputSystem.h"
#include "game/world/effects/InstantEffectSystem.h"
#include "game/world/effects/InstantSoundSystem.h"
#include "game/world/grass/GrassFieldSystem.h"
#include "game/world/painting/GroundPainterSystem.h"
#include "game/world/plants/PlantSystem.h"
#include "game/world/upgrades/UpgradeSystem.h"
#include "game/world/watergun/WaterGunSystem.h"

namespace Verdalune
{
// The full line-up, in the order of addition: InstantSoundSystem 0, InstantEffectSystem 0,
// UserInputSystem 100, CharacterUserControlSystem 99, CharacterMovementSystem 98,
// CharacterLookAtSystem 97, CharacterAnimationSystem 96, GroundPainterSystem 95, WaterGunSystem 94,
// PlantSystem 93, GrassFieldSystem 92, GrassPainterSystem 91, CoinSystem 90, LocationSystem 89,
// UpgradeSystem 88. The two of priority 0 run last, effects before sounds (equal priorities run
// the later-added first). Systems not built yet take their places here as they land.

void Gameplay::AddedToEngine()
{
    KorScenario::AddedToEngine();
    Add<InstantSoundSystem>(0);
    Add<InstantEffectSystem>(0);
    Add<UserInputSystem>(100);
    Add<CharacterUserControlSystem>(99);
    Add<CharacterMovementSystem>(98);
    Add<CharacterLookAtSystem>(97);
    Add<CharacterAnimationSystem>(96);
    Add<GroundPainterSystem>(95);
    Add<WaterGunSystem>(94);
    Add<PlantSystem>(93);
    Add<GrassFieldSystem>(92);
    Add<GrassPainterSystem>(91);
    Add<CoinSystem>(90);
    Add<LocationSystem>(89);
    Add<UpgradeSystem>(88);
}

void Gameplay::RemovedFromEngine()
{
    Remove<InstantSoundSystem>();
    Remove<InstantEffectSystem>();
    Remove<UserInputSystem>();
    Remove<CharacterUserControlSystem>();
    Remove<CharacterMovementSystem>();
    Remove<CharacterLookAtSystem>();
    Remove<CharacterAnimationSystem>();
    Remove<GroundPainterSystem>();
    Remove<WaterGunSystem>();
    Remove<PlantSystem>();
    Remove<GrassFieldSystem>();
    Remove<GrassPainterSystem>();
    Remove<CoinSystem>();
    Remove<LocationSystem>();
    Remove<UpgradeSystem>();
    KorScenario::RemovedFromEngine();
}
} // namespace Verdalune
